/*
 * Keeps two cursors for each open term id: one that delivers hits and one that replays the
 * positions of units already delivered. Opening a term gathers the postings of its words, from a
 * wildcard list or from the word list, and hands them to the hit cursor; the mark cursor is then
 * built from it and shares its cache. The word list, selector and wildcard lists must therefore be
 * set before a term is opened. After closing, reads on the id behave as for a term without hits.
 */
#include "data/kxtermtable.h"

#include <cassert>
#include <string>
#include <vector>

#include "data/kxwildcard.h"
#include "data/kxwordslist.h"

KxTermTable::KxTermTable() = default;
KxTermTable::~KxTermTable() = default;

// A bad id stops a debug build at the assert; in a release build it gives null, which the callers
// check for.
KxTermTable::Slot* KxTermTable::SlotOf(int16_t term)
{
    assert(term >= 0 && term < kTermCount);
    return (term >= 0 && term < kTermCount) ? &slots_[size_t(term)] : nullptr;
}

void KxTermTable::SetWordList(KxWordsList* list, int32_t selector)
{
    list_ = list;
    selector_ = selector;
}

void KxTermTable::SetWildCards(KxWildCard* const lists[4])
{
    for (size_t i = 0; i < 4; ++i) wild_[i] = lists ? lists[i] : nullptr;
}

bool KxTermTable::OpenTermHook(int32_t word, int16_t term)
{
    Slot* slot = SlotOf(term);
    if (!slot) return false;
    std::vector<std::unique_ptr<KxWordPostings>> words;
    if (word == -1 || word == -2) {
        // Words -1 and -2 pick the first or second list of a pair, and selector 0 picks the later
        // pair: word -2 gives index 2 + 1 = 3 with selector 0, and index 1 with any other.
        KxWildCard* wild = wild_[size_t((selector_ == 0 ? 2 : 0) + (-word - 1))];
        if (wild && wild->GetSelCount() > kMaxWildCardWords) {
            // The term still opens, but with no words, so it yields no hits; tooMany_ is the sign
            // that this happened.
            tooMany_ = true;
        } else if (wild && list_) {
            // GetMatchIndex returns record numbers, so the list must take indexes as records
            // during this loop.
            list_->SetRawIndex(true);
            for (int32_t i = 0; i < wild->GetCount(); ++i)
                if (wild->IsChecked(i))
                    if (auto p = list_->GetPostings(wild->GetMatchIndex(i))) words.push_back(std::move(p));
            list_->SetRawIndex(false);
        }
    } else if (list_) {
        if (rawIndex_) list_->SetRawIndex(true);
        if (auto p = list_->GetPostings(word)) words.push_back(std::move(p));
        if (list_->IsFoldMatch()) {
            // Every following item of the same folded form joins the term; the
            // cursor is sized to hold all of them.
            const std::string key = list_->GetKey(word);
            for (int32_t i = word + 1; i < list_->GetCount(); ++i) {
                // Stopping at the first different key relies on equal forms lying side by side. If
                // items 11 and 12 match word 10 and item 13 does not, the term holds up to three
                // words.
                if (list_->Compare(list_->GetKey(i), key.c_str()) != 0) break;
                if (auto p = list_->GetPostings(i)) words.push_back(std::move(p));
            }
        }
        list_->SetRawIndex(false);
        rawIndex_ = false;
    }
    slot->hit = std::make_unique<KxWordCursor>(int32_t(words.size()), KxCacheMode::Cached);
    // Installing the last word starts the merge.
    for (size_t i = 0; i < words.size(); ++i) slot->hit->SetWord(int32_t(i), std::move(words[i]));
    // Without words the loop above never reaches SetWord, so the empty merge is started here.
    if (words.empty()) slot->hit->SetCount(0);
    slot->mark = std::make_unique<KxWordCursor>(*slot->hit);
    return true;
}

void KxTermTable::CloseTermHook(int16_t term)
{
    if (Slot* slot = SlotOf(term)) {
        slot->mark.reset();
        slot->hit.reset();
    }
}

bool KxTermTable::NextTermHit(int16_t term, KxOccurrence& out, bool regionOrder)
{
    Slot* slot = SlotOf(term);
    if (!slot || !slot->hit || !slot->hit->Next(out, regionOrder)) return false;
    // Keeps the highest unit reached by any term: a hit in unit 12 after one in unit 40 leaves it
    // at 40.
    if (out.unit > searchPos_) searchPos_ = out.unit;
    return true;
}

bool KxTermTable::SeekTermHit(int16_t term, int32_t unit)
{
    Slot* slot = SlotOf(term);
    if (!slot || !slot->hit) return false;
    slot->hit->SeekAll(unit);
    return true;
}

void KxTermTable::SeekTermMark(int16_t term, int32_t unit)
{
    if (Slot* slot = SlotOf(term); slot && slot->mark) slot->mark->Seek(unit);
}

// Call SeekTermMark for the unit first; each call then gives the next position, and -1 ends the
// walk.
int32_t KxTermTable::NextTermMark(int16_t term, int32_t unit)
{
    Slot* slot = SlotOf(term);
    int32_t position = -1;
    if (slot && slot->mark) slot->mark->NextInUnit(unit, position);
    return position;
}

int32_t KxTermTable::GetTermWordCount(int16_t term) const
{
    if (term < 0 || term >= kTermCount || !slots_[size_t(term)].hit) return 0;
    return slots_[size_t(term)].hit->GetCapacity();
}
