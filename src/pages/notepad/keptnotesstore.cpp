#include "pages/notepad/keptnotesstore.h"

#include <filesystem>
#include <utility>

#include "shell/kxtaveldlg.h"

namespace pages {
namespace {

constexpr const char* kSection = "Recovered";
constexpr const char* kUntitled = "Untitled";
// The keys of a copy named `key`, after it.
constexpr const char* kTails[] = {"", " Format", " Revers", " Stamp", " Look", " Digest", " Digest Before"};

// A file's look by a word of its own: the store outlives the program that
// wrote it.
constexpr std::pair<edit::FileLook, const char*> kLooks[] = {
    {edit::FileLook::Whole, "whole"},         {edit::FileLook::BadUtf16, "bad UTF-16"},
    {edit::FileLook::BadUtf8, "bad UTF-8"},   {edit::FileLook::MarkOverOtherBytes, "mark over other bytes"},
    {edit::FileLook::NotText, "no text"},     {edit::FileLook::CodePageText, "Windows 1256 text"},
    {edit::FileLook::Utf8Text, "UTF-8 text"},
};

const char* WordOf(edit::FileLook look) {
  for (const auto& [l, word] : kLooks)
    if (l == look) return word;
  return kLooks[0].second;
}

std::optional<edit::FileLook> LookOf(const std::string& word) {
  for (const auto& [look, w] : kLooks)
    if (word == w) return look;
  return std::nullopt;
}

std::string DigestText(std::size_t digest) { return std::to_string(digest); }

// The key that holds a copy's name (the copy's own), not one of its others.
bool IsNameKey(const std::string& key) {
  for (const char* tail : kTails) {
    const std::string_view t = tail;
    if (!t.empty() && key.size() > t.size() && key.ends_with(t)) return false;
  }
  return true;
}

// The store at `path`, a name of the program's own: something else there
// (a link someone planted, a folder) is left alone, and the store is in
// memory.
std::unique_ptr<platform::Profile> StoreAt(const std::string& path) {
  auto store = std::make_unique<platform::Profile>(path, platform::Profile::Access::ReadWrite,
                                                   platform::Profile::Name::ProgramsOwn);
  return store->Path().empty() ? std::make_unique<platform::Profile>() : std::move(store);
}

}  // namespace

KeptNotesStore::KeptNotesStore(const platform::Profile& profile) {
  if (profile.Path().empty()) {
    profile_ = std::make_unique<platform::Profile>();
    return;
  }
  profile_ = StoreAt(profile.Path() + ".kept");
  if (!profile_->Path().empty()) return;
  // Until the run names its second place, the usual one.
  leaf_ = std::filesystem::path(profile.Path()).filename().string() + ".kept";
  const std::string second = KxTavelDlg::DefaultSecondNotesPath();
  if (!second.empty()) profile_ = StoreAt(second + "/" + leaf_);
}

void KeptNotesStore::BesideNotesIn(const std::string& folder) {
  // A folder not there yet is made by the store's first save.
  if (!leaf_.empty()) profile_ = folder.empty() ? std::make_unique<platform::Profile>() : StoreAt(folder + "/" + leaf_);
}

KeptNotesStore::KeptNotesStore(std::unique_ptr<platform::Profile> profile) : profile_(std::move(profile)) {}

void KeptNotesStore::Note(const std::string& key, const KeptFacts& facts, std::size_t digest,
                          std::optional<std::size_t> before) {
  // One save: whether the copy's write ends or a kill stops it, the copy
  // then holds a text one of the two digests names.
  platform::Profile::Batch batch(*profile_);
  profile_->WriteString(kSection, key, facts.name);
  profile_->WriteInt(kSection, key + " Format", facts.fileType);
  profile_->WriteInt(kSection, key + " Revers", facts.reverseLines ? 1 : 0);
  profile_->WriteString(kSection, key + " Stamp", facts.stamp);
  if (facts.look)
    profile_->WriteString(kSection, key + " Look", WordOf(*facts.look));
  else
    profile_->DeleteValue(kSection, key + " Look");
  profile_->WriteString(kSection, key + " Digest", DigestText(digest));
  if (before && *before != digest)
    profile_->WriteString(kSection, key + " Digest Before", DigestText(*before));
  else
    profile_->DeleteValue(kSection, key + " Digest Before");
}

void KeptNotesStore::Forget(const std::string& key) {
  platform::Profile::Batch batch(*profile_);
  for (const char* tail : kTails) profile_->DeleteValue(kSection, key + tail);
}

std::optional<KeptFacts> KeptNotesStore::FactsOf(const std::string& key, std::size_t digest) const {
  const std::string digestText = DigestText(digest);
  if (profile_->GetString(kSection, key + " Digest", "") != digestText &&
      profile_->GetString(kSection, key + " Digest Before", "") != digestText)
    return std::nullopt;
  KeptFacts facts;
  facts.name = profile_->GetString(kSection, key, kUntitled);
  if (facts.name.empty()) facts.name = kUntitled;
  facts.fileType = profile_->GetInt(kSection, key + " Format", edit::kPlainFileType);
  if (facts.fileType < edit::kPlainFileType || facts.fileType > edit::kLastFileType)
    facts.fileType = edit::kPlainFileType;
  facts.reverseLines = profile_->GetInt(kSection, key + " Revers", 0) != 0;
  facts.stamp = profile_->GetString(kSection, key + " Stamp", "");
  facts.look = LookOf(profile_->GetString(kSection, key + " Look", ""));
  return facts;
}

bool KeptNotesStore::Names(const std::string& key) const {
  return profile_->TypeOf(kSection, key + " Digest").has_value();
}

std::vector<std::string> KeptNotesStore::NamedFiles() const {
  std::vector<std::string> names;
  for (const std::string& key : profile_->Keys(kSection)) {
    if (!IsNameKey(key)) continue;
    const std::string name = profile_->GetString(kSection, key, "");
    if (!name.empty() && name != kUntitled) names.push_back(name);
  }
  return names;
}

}  // namespace pages
