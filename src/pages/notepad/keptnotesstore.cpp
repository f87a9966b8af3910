#include "pages/notepad/keptnotesstore.h"

#include <filesystem>
#include <utility>

#include "shell/kxtaveldlg.h"

namespace pages {
namespace {

constexpr const char* kSection = "Recovered";
constexpr const char* kUntitled = "Untitled";
// The keys of a copy named `key`, after it.
constexpr const char* kTails[] = {"", " Format", " Revers", " Stamp", " Digest", " Digest Before"};

std::string DigestText(std::size_t digest) { return std::to_string(digest); }

// The key that holds a copy's name (the copy's own), not one of its others.
bool IsNameKey(const std::string& key) {
  for (const char* tail : kTails) {
    const std::string_view t = tail;
    if (!t.empty() && key.size() > t.size() && key.ends_with(t)) return false;
  }
  return true;
}

// The store of `profile`'s run: "<profile>.kept" beside it, a name of the
// program's own. Something else under that name (a link someone planted, a
// folder) is left alone, and the facts go where the notes go that the
// research folder cannot take, under the same leaf; in memory when neither
// place has the name free.
std::unique_ptr<platform::Profile> StoreOf(const platform::Profile& profile) {
  if (profile.Path().empty()) return std::make_unique<platform::Profile>();
  const std::string leaf = std::filesystem::path(profile.Path()).filename().string() + ".kept";
  const std::string second = KxTavelDlg::DefaultSecondNotesPath();
  for (const std::string& path : {profile.Path() + ".kept", second.empty() ? second : second + "/" + leaf}) {
    if (path.empty()) continue;
    auto store = std::make_unique<platform::Profile>(path, platform::Profile::Access::ReadWrite,
                                                     platform::Profile::Name::ProgramsOwn);
    if (!store->Path().empty()) return store;
  }
  return std::make_unique<platform::Profile>();
}

}  // namespace

KeptNotesStore::KeptNotesStore(const platform::Profile& profile) : profile_(StoreOf(profile)) {}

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
  return facts;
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
