/*
 * Fills the object's TextMesh with a text asset chosen by system language and page. Paging settles
 * the new index first, then LoadText stores it and replaces the text.
 */
#include "core/auto_text_setter.h"

#include "core/language_manager.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui/text_mesh.h"

namespace darts {

void AutoTextSetter::OnStart() {
    mTextMesh = Object().GetComponent<TextMesh>();
    LoadText(0);
}

// Pages count from 0, and the suffix appears only with several pages: page 2 of "help" ends in
// "jp/help_2" or "en/help_2".
std::string AutoTextSetter::ResourceName(int page) const {
    std::string name = std::string(RootPath) +
                       (LanguageManager::SystemIsJapanese() ? "jp/" : "en/") + textFileName;
    if (pageNum > 1) name += "_" + std::to_string(page);
    return name;
}

void AutoTextSetter::LoadText(int page) {
    mCurrentPage = page;
    // A window may be filled in the frame it is first shown, before its start callback.
    if (!mTextMesh) mTextMesh = Object().GetComponent<TextMesh>();
    if (!mTextMesh || textFileName.empty()) return;
    mTextMesh->SetText(GetText(ResourceName(page)));
}

void AutoTextSetter::NextPage() {
    int page = mCurrentPage + 1;
    // With three pages, going on from page 2 leads to 0 when looping and otherwise reloads page 2.
    if (page >= pageNum) page = isLoop ? 0 : pageNum - 1;
    LoadText(page);
}

void AutoTextSetter::PrevPage() {
    int page = mCurrentPage - 1;
    if (page < 0) page = isLoop ? pageNum - 1 : 0;
    LoadText(page);
}

std::string AutoTextSetter::GetText(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Missing:" + std::string(path));
        // A missing asset therefore blanks the text.
        return {};
    }
    return *text;
}

}  // namespace darts
