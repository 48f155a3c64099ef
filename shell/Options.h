// The user's stored options.
#pragma once

class COptions {};
