#pragma once
// The loaded record's chat, found by ply: every replay step shows the entries of its ply, and a
// long record with much talk must not make each step walk all of it.

#include <QStringList>
#include <unordered_map>
#include <vector>

#include "record/ChatEntry.h"

namespace xq {

class ChatIndex {
  public:
    void rebuild(const QStringList& entries);
    // The entries said at a ply, in record order.
    const std::vector<ChatEntry>& at(int ply) const;
    // An entry without a readable ply: every step that reads the chat fails on it.
    bool broken() const { return broken_; }
    bool empty() const { return count_ == 0; }

  private:
    std::unordered_map<int, std::vector<ChatEntry>> byPly_;
    bool broken_ = false;
    int count_ = 0;
};

}  // namespace xq
