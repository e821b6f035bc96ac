/*
 * Fills each container with a short sequence and checks what reads, removals and counts give back,
 * using public calls alone. Reading past the contents is where the types differ: the stack and
 * EditableQueue answer with the element type's empty value, while FixedSizedQueue throws
 * std::logic_error from Dequeue. The last tests follow FixedSizedQueue's limit, which takes effect
 * on Enqueue.
 */
#include "base_module/collections/EditableQueue.h"
#include "base_module/collections/EditableStack.h"
#include "base_module/collections/FixedSizedQueue.h"

#include <gtest/gtest.h>

#include <string>

using base_module::EditableQueue;
using base_module::EditableStack;
using base_module::FixedSizedQueue;

TEST(EditableStack, EmptyReadsGiveTheEmptyValue) {
    EditableStack<std::string*> stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Peek(), nullptr);
    EXPECT_EQ(stack.Get(0), nullptr);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(EditableStack, PushReadByPositionAndEditInTheMiddle) {
    EditableStack<char> s;
    for (char c : {'A', 'B', 'C'}) s.Push(c);
    EXPECT_EQ(s.Peek(), 'C');
    EXPECT_EQ(s.Get(0), 'A');
    EXPECT_EQ(s.Get(2), 'C');
    // Positions count from the bottom. One past the top reads as the empty value, but a negative
    // position throws, and so does RemoveAt at a position equal to the count.
    EXPECT_EQ(s.Get(3), '\0');
    EXPECT_THROW(s.Get(-1), std::out_of_range);
    s.RemoveAt(1);
    EXPECT_EQ(s.Items(), (std::vector<char>{'A', 'C'}));
    EXPECT_THROW(s.RemoveAt(2), std::out_of_range);
    EXPECT_EQ(s.Pop(), 'C');
    EXPECT_EQ(s.Count(), 1);

    EditableStack<char> dup;
    for (char c : {'A', 'B', 'A'}) dup.Push(c);
    dup.Remove('A');  // the bottom one goes
    EXPECT_EQ(dup.Items(), (std::vector<char>{'B', 'A'}));
    dup.Remove('Z');
    EXPECT_EQ(dup.Count(), 2);
    EXPECT_TRUE(dup.Contains('B'));
}

TEST(EditableQueue, PopReadsTheFrontAndDequeueTakesIt) {
    EditableQueue<int> q;
    q.Enqueue(std::vector<int>{7, 8});
    EXPECT_EQ(q.Pop(), 7);
    EXPECT_EQ(q.Pop(), 7);
    EXPECT_EQ(q.Count(), 2);
    EXPECT_EQ(q.Dequeue(), 7);
    EXPECT_EQ(q.Dequeue(), 8);
    EXPECT_EQ(q.Dequeue(), 0);
    q.Enqueue(1);
    q.Enqueue(2);
    q.Enqueue(1);
    // Takes the first match from the front: {1, 2, 1} becomes {2, 1}.
    q.Remove(1);
    EXPECT_EQ(q.Get(0), 2);
    q.RemoveAt(0);
    EXPECT_EQ(q.Get(0), 1);
    q.Clear();
    EXPECT_TRUE(q.IsEmpty());
}

TEST(FixedSizedQueue, KeepsTheMostRecentItems) {
    struct Case {
        const char* name;
        int limit;
        std::vector<int> pushes;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"limit three", 3, {1, 2, 3, 4, 5}, {3, 4, 5}},
        {"no limit keeps nothing", 0, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedSizedQueue<int> q(c.limit);
        for (int v : c.pushes) q.Enqueue(v);
        ASSERT_EQ(q.Count(), int(c.kept.size()));
        for (int v : c.kept) EXPECT_EQ(q.Dequeue(), v);
        EXPECT_THROW(q.Dequeue(), std::logic_error);
    }
}

TEST(FixedSizedQueue, LoweringTheLimitTrimsAtTheNextEnqueue) {
    FixedSizedQueue<int> q(5);
    for (int v : {1, 2, 3, 4, 5}) q.Enqueue(v);
    q.SetLimit(2);
    EXPECT_EQ(q.Count(), 5);
    // Six items meet a limit of 2, so four leave from the front and {5, 6} stay.
    q.Enqueue(6);
    EXPECT_EQ(q.Count(), 2);
    EXPECT_EQ(q.Dequeue(), 5);
}

TEST(FixedSizedQueue, NegativeLimitEmptiesThenReportsTheUnderflow) {
    FixedSizedQueue<int> q(-1);
    // Even an empty queue holds more than -1 items, so trimming takes the new item out and then
    // fails on the empty queue.
    EXPECT_THROW(q.Enqueue(1), std::logic_error);
    EXPECT_EQ(q.Count(), 0);
    EXPECT_FALSE(q.Contains(1));
}
