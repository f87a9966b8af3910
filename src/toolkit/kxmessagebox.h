#pragma once
// The program's message box: a captionless modal dialog drawn from skin
// images, one message in a text pane and one of five button sets. The
// application configures it once per skin and language with the setters;
// every question goes through Show, which answers with the standard codes.
// A text longer than the text area makes the box taller (the background's
// row through the middle of the text area repeated, the buttons lower), as
// far as the screen allows: no line of a question is cut.
#include <array>
#include <memory>
#include <string>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "platform/dialog.h"
#include "toolkit/kxbutton.h"
#include "toolkit/textpane.h"
#include "foundation/language.h"

class KxMessageBox : public platform::Dialog {
 public:
  // Button sets: the buttons in order A, B, C and their answers.
  enum Set : int {
    kYesNoCancel = 0,  // IDYES, IDNO, IDCANCEL; Esc answers IDCANCEL
    kYesNo = 1,        // IDYES, IDNO; Esc answers IDNO
    kOkCancel = 2,     // IDOK, IDCANCEL; Esc answers IDCANCEL
    kOk = 3,           // IDOK; Esc answers IDOK
    kCancelOnly = 4,   // one button answering IDCANCEL, as Esc does
  };
  static constexpr int kTextId = 100;

  KxMessageBox();
  ~KxMessageBox() override;

  // The modal answer, or -1 without showing anything when there is no text
  // pane, no one-button background, no text, no images for the set, or an
  // empty text area; also -1 when the modal run could not end with an
  // answer, and at once while the box is already showing (the question on
  // screen keeps its text, its buttons and its asker). -1 is never an
  // agreement: callers take it as a refusal.
  int Show(const char* text, int set);

  // Each image setter refuses (0, nothing changed) when an image is null.
  int SetBackgrounds(KxImage* one, KxImage* two, KxImage* three, const char* shapeFile, KxColor keyColor);
  void SetButtonRects(const platform::RECT& single, const platform::RECT& two1, const platform::RECT& two2,
                      const platform::RECT& three1, const platform::RECT& three2, const platform::RECT& three3);
  void SetTextArea(const platform::RECT& rect, int fontNumber, KxColor background, KxColor text,
                   foundation::Language language);
  int SetCancelImages(KxImage* normal, KxImage* hover, KxImage* pressed, KxImage* mask);
  int SetOkImages(KxImage* normal, KxImage* hover, KxImage* pressed, KxImage* mask);
  int SetOkCancelImages(KxImage* okNormal, KxImage* okHover, KxImage* okPressed, KxImage* cancelNormal,
                        KxImage* cancelHover, KxImage* cancelPressed, KxImage* mask);
  int SetYesNoImages(KxImage* yesNormal, KxImage* yesHover, KxImage* yesPressed, KxImage* noNormal, KxImage* noHover,
                     KxImage* noPressed, KxImage* mask);
  int SetYesNoCancelImages(KxImage* yesNormal, KxImage* yesHover, KxImage* yesPressed, KxImage* noNormal,
                           KxImage* noHover, KxImage* noPressed, KxImage* cancelNormal, KxImage* cancelHover,
                           KxImage* cancelPressed, KxImage* mask);

  // While shown: the set, and button A, B or C (null when the set has none).
  int CurrentSet() const { return set_; }
  // The text shown last.
  const std::string& CurrentText() const { return text_; }
  // How much taller than its background the box shown last is.
  int Growth() const { return grow_; }
  KxButton* Button(int index) const;
  // The answer of the set's button `index` (0..2), 0 when it has none.
  static int AnswerOf(int set, int index);
  static int EscapeAnswer(int set);
  static int ButtonCount(int set);

  bool OnInitDialog() override;
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  struct Faces {
    KxImage* normal = nullptr;
    KxImage* hover = nullptr;
    KxImage* pressed = nullptr;
  };
  KxImage* Background() const;
  const Faces& FacesOf(int index) const;
  platform::RECT RectOf(int index) const;
  platform::RECT TextRect() const;
  void CreateButtons();
  void Paint();
  void MoveFocus(bool forward);

  std::array<std::unique_ptr<KxButton>, 3> buttons_;
  KxImage* backgrounds_[3] = {};
  KxColor keyColor_ = foundation::kBlack;
  std::string shapeFile_;
  Faces cancel_, ok_, okCancel_[2], yesNo_[2], yesNoCancel_[3];
  KxImage* mask_ = nullptr;
  int set_ = kOk;
  std::string text_;
  platform::RECT single_{}, two_[2]{}, three_[3]{};
  platform::RECT textRect_{};
  int grow_ = 0;
  std::unique_ptr<toolkit::TextPane> pane_;
  foundation::Language language_ = foundation::Language::Persian;
  int buttonFont_ = 1;
};
