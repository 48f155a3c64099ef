// An ordered list of object pointers with stable positions.
//
// A position names a node of the list; it stays valid while its node is in the list, whatever else is
// added, removed or swapped. The list never owns what it points to: owners delete their elements
// themselves, in the order their own rules demand.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

template <class T>
class ObList {
public:
    struct Node {
        T* value;
        Node* prev;
        Node* next;
    };
    using Position = Node*;

    ObList() = default;
    ObList(const ObList&) = delete;
    ObList& operator=(const ObList&) = delete;
    ~ObList() { RemoveAll(); }

    int GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    Position GetHeadPosition() const { return head_; }
    Position GetTailPosition() const { return tail_; }
    T* GetHead() const { return head_ ? head_->value : nullptr; }
    T* GetTail() const { return tail_ ? tail_->value : nullptr; }

    // The element at `pos`; `pos` moves to the next node (none after the last).
    T* GetNext(Position& pos) const {
        Node* node = pos;
        pos = node->next;
        return node->value;
    }
    // The element at `pos`; `pos` moves to the previous node (none before the first).
    T* GetPrev(Position& pos) const {
        Node* node = pos;
        pos = node->prev;
        return node->value;
    }
    static T* GetAt(Position pos) { return pos->value; }
    static void SetAt(Position pos, T* value) { pos->value = value; }
    static Position Next(Position pos) { return pos->next; }
    static Position Prev(Position pos) { return pos->prev; }

    Position AddTail(T* value) {
        Node* node = new Node{value, tail_, nullptr};
        (tail_ ? tail_->next : head_) = node;
        tail_ = node;
        ++count_;
        return node;
    }
    Position AddHead(T* value) {
        Node* node = new Node{value, nullptr, head_};
        (head_ ? head_->prev : tail_) = node;
        head_ = node;
        ++count_;
        return node;
    }

    // Unlinks the node at `pos`; the element itself is left alone.
    void RemoveAt(Position pos) {
        (pos->prev ? pos->prev->next : head_) = pos->next;
        (pos->next ? pos->next->prev : tail_) = pos->prev;
        delete pos;
        --count_;
    }
    T* RemoveHead() {
        T* value = head_->value;
        RemoveAt(head_);
        return value;
    }
    void RemoveAll() {
        while (head_) RemoveAt(head_);
    }

    // The first position holding `value`, or none.
    Position Find(const T* value) const {
        for (Node* node = head_; node; node = node->next) {
            if (node->value == value)
                return node;
        }
        return nullptr;
    }
    // The position of the 0-based index, or none when out of range.
    Position FindIndex(int index) const {
        if (index < 0)
            return nullptr;
        Node* node = head_;
        while (node && index-- > 0) node = node->next;
        return node;
    }
    // The 0-based index of the first position holding `value`, or -1.
    int IndexOf(const T* value) const {
        int index = 0;
        for (Node* node = head_; node; node = node->next, ++index) {
            if (node->value == value)
                return index;
        }
        return -1;
    }
    bool Contains(const T* value) const { return Find(value) != nullptr; }

    // Exchanges the whole contents with another list; positions keep naming their nodes.
    void Swap(ObList& other) noexcept {
        std::swap(head_, other.head_);
        std::swap(tail_, other.tail_);
        std::swap(count_, other.count_);
    }

    // Removes the head and deletes it, one element after the other, until the list is empty.
    void DeleteAllFromHead() {
        while (head_) delete RemoveHead();
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;
        explicit const_iterator(Node* node = nullptr) : node_(node) {}
        reference operator*() const { return node_->value; }
        const_iterator& operator++() {
            node_ = node_->next;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            node_ = node_->next;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        Node* node_;
    };
    const_iterator begin() const { return const_iterator(head_); }
    const_iterator end() const { return const_iterator(); }

private:
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};
