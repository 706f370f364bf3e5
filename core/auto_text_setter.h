#pragma once
// Shows one paged text resource in the text mesh on its own object, in the device's
// language: "Text/" + "jp/" or "en/" + name, with "_<page>" when there is more than one page.
#include <string>
#include <string_view>

#include "platform/component.h"

namespace darts {

class TextMesh;

class AutoTextSetter : public Component {
public:
    static constexpr const char* RootPath = "Text/";

    // Configuration.
    std::string textFileName;
    int pageNum = 1;
    bool isLoop = false;

    void OnStart() override;

    // Shows that page (and makes it the current one).
    void LoadText(int page);
    void NextPage();
    void PrevPage();
    bool IsLasPage() const { return pageNum == mCurrentPage + 1; }
    const std::string& GetFileName() const { return textFileName; }
    // Does not reload; follow with LoadText, NextPage or PrevPage.
    void SetFileName(std::string name) { textFileName = std::move(name); }
    int PageNum() const { return pageNum; }
    void SetPageNum(int n) { pageNum = n; }
    int CurrentPage() const { return mCurrentPage; }
    void SetCurrentPage(int page) { mCurrentPage = page; }

    // The resource name of a page of this text in the device's language.
    std::string ResourceName(int page) const;
    // A text resource's text; a missing one logs "Missing:" + path and gives "".
    static std::string GetText(std::string_view path);

private:
    TextMesh* mTextMesh = nullptr;
    int mCurrentPage = 0;
};

}  // namespace darts
