#include "vadilanguage/visual/Form.h"

#include <QActionEvent>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

// Posted to the window to hand the menu bar the changes of its entries it has not heard of yet.
const QEvent::Type MenuBarChangedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

// The form's window: reports to the form what the window system does to it.
class TFormWindow : public QWidget {
 public:
  explicit TFormWindow(TForm* form) : FForm(form) {
    setAttribute(Qt::WA_QuitOnClose, false);
  }

  // Set to null while the form goes, so that nothing reaches it any more.
  TForm* FForm;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == MenuBarChangedEvent) {
      DeliverMenuBarChange();
      return true;
    }
    const bool result = QWidget::event(event);
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
        if (FForm != nullptr) GuardedCall([this] { FForm->WindowGeometryChanged(); });
        break;
      default: break;
    }
    return result;
  }

  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (FForm != nullptr) GuardedCall([this] { FForm->WindowClosed(); });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ActionChanged && watched->parent() == this && watched->isWidgetType() &&
        !FDeliveringMenuBarChange && static_cast<QWidget*>(watched)->isVisible()) {
      // A shown menu bar measures every entry again at each change of one, and a language file
      // changes all of them: the bar hears of them together, at the end of the application's
      // update when one is in force, otherwise before the next layout and paint.
      const bool waiting = FMenuBarChange != nullptr;
      FMenuBarChange = static_cast<QActionEvent*>(event)->action();
      if (FForm != nullptr && FForm->DeferUntilUpdated()) return true;
      if (!waiting) QCoreApplication::postEvent(this, new QEvent(MenuBarChangedEvent), Qt::HighEventPriority);
      return true;
    }
    // The menu bar's height follows its entries and its font.
    switch (event->type()) {
      case QEvent::ActionAdded:
      case QEvent::ActionChanged:
      case QEvent::ActionRemoved:
      case QEvent::FontChange:
        if (FForm != nullptr && watched->parent() == this) GuardedCall([this] { FForm->ArrangeWindow(); });
        break;
      default: break;
    }
    return false;
  }

 public:
  // Tells the menu bar of the last change of its entries that it has not heard of yet, if any.
  void DeliverMenuBarChange() {
    QAction* action = FMenuBarChange;
    FMenuBarChange = nullptr;
    QMenuBar* bar = nullptr;
    for (QObject* child : children())
      if (auto* menuBar = qobject_cast<QMenuBar*>(child); menuBar != nullptr && menuBar->actions().contains(action))
        bar = menuBar;
    if (bar == nullptr) return;  // the entry went, and its removal told the bar
    const TFlagScope delivering(FDeliveringMenuBarChange);
    QActionEvent changed(QEvent::ActionChanged, action);
    QCoreApplication::sendEvent(bar, &changed);
  }

 private:
  // The last entry of a shown menu bar whose change the bar has not heard of yet.
  QPointer<QAction> FMenuBarChange;
  bool FDeliveringMenuBarChange = false;
};

const TClassInfo& TForm::StaticClass() {
  static const TClassInfo info(
      "TForm", &TWinControl::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TForm::Caption, &TForm::SetCaption>("Caption", TypeInfoTCaption, pcText),
            Property<&TForm::ClientHeight, &TForm::SetClientHeight>("ClientHeight", TypeInfoInteger, pcPresentation),
            Property<&TForm::ClientWidth, &TForm::SetClientWidth>("ClientWidth", TypeInfoInteger, pcPresentation),
            Property<&TForm::Menu, &TForm::SetMenu>("Menu", TMainMenu::StaticClass().TypeInfo),
            Property<&TForm::PixelsPerInch, &TForm::SetPixelsPerInch>("PixelsPerInch", TypeInfoInteger, pcPresentation),
            Property<&TForm::Position, &TForm::SetPosition>("Position", TypeInfoTPosition, pcPresentation),
            Property<&TForm::Scaled, &TForm::SetScaled>("Scaled", TypeInfoBoolean, pcPresentation),
            Property<&TForm::TextHeight, &TForm::SetTextHeight>("TextHeight", TypeInfoInteger, pcPresentation),
            Property<&TForm::OnClick, &TForm::SetOnClick>("OnClick", TypeInfoNotifyEvent),
        };
        return properties;
      },
      &CreateComponent<TForm>);
  return info;
}

TForm::TForm(TComponent* owner)
    : TWinControl(owner, (RequireGuiApplication("TForm"), new TFormWindow(this))),
      FClient(new QWidget(Widget())),
      FPixelsPerInch(ScreenPixelsPerInch()),
      FTextHeight(QFontMetrics(ToQFont(*Font())).height()) {
  SetParentFont(false);
  SetVisible(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  BeginDestroying();
  Window()->FForm = nullptr;
  Widget()->hide();
  // Everything the form owns goes while the form is whole: controls, menu, images.
  DestroyComponents();
  DestroyControls();
  if (FMenu != nullptr) {
    DetachMenuBar();
    FMenu->RemoveFreeNotification(this);
    FMenu = nullptr;
  }
}

TFormWindow* TForm::Window() const { return static_cast<TFormWindow*>(Widget()); }

QWidget* TForm::ClientWidget() const { return FClient; }

void TForm::SetParent(TWinControl* parent) {
  if (parent != nullptr) throw EComponentError("Form '" + Name() + "' cannot be shown inside another control");
}

void TForm::SetReadingDirection(TReadingDirection direction) {
  SetBiDiMode(direction == TReadingDirection::RightToLeft ? bdRightToLeft : bdLeftToRight);
}

int32_t TForm::ClientWidth() const { return FClient->width(); }

int32_t TForm::ClientHeight() const { return FClient->height(); }

void TForm::SetClientWidth(int32_t clientWidth) {
  SetBounds(Left(), Top(), ClampCoordinate(int64_t{clientWidth} + FFrameLeft + FFrameRight), Height());
}

void TForm::SetClientHeight(int32_t clientHeight) {
  SetBounds(Left(), Top(), Width(),
            ClampCoordinate(int64_t{clientHeight} + FFrameTop + FFrameBottom + MenuBarHeight()));
}

void TForm::ApplyBounds() {
  if (!FMovingWindow) {
    // The window reports these moves at once; they are the form's own, not the user's.
    const TFlagScope moving(FMovingWindow);
    QWidget* window = Widget();
    window->move(Left(), Top());
    window->resize(std::max(1, Width() - FFrameLeft - FFrameRight), std::max(1, Height() - FFrameTop - FFrameBottom));
  }
  ArrangeWindow();
}

int32_t TForm::MenuBarHeight() const {
  QMenuBar* bar = FMenu != nullptr ? FMenu->MenuBar() : nullptr;
  if (bar == nullptr || bar->parentWidget() != Widget()) return 0;
  const int height = bar->heightForWidth(Widget()->width());
  return height > 0 ? height : bar->sizeHint().height();
}

void TForm::ArrangeWindow() {
  if (Destroying()) return;
  QWidget* window = Widget();
  const int menuHeight = MenuBarHeight();
  if (menuHeight > 0) FMenu->MenuBar()->setGeometry(0, 0, window->width(), menuHeight);
  FClient->setGeometry(0, menuHeight, window->width(), std::max(0, window->height() - menuHeight));
  if (UseRightToLeft()) MirrorControls();
  AlignControls();
}

void TForm::WindowGeometryChanged() {
  if (Destroying() || FMovingWindow) return;
  QWidget* window = Widget();
  if (!window->isVisible()) return;
  const QRect outer = window->frameGeometry();
  const QRect inner = window->geometry();
  const int frameLeft = inner.left() - outer.left();
  const int frameTop = inner.top() - outer.top();
  const int frameRight = outer.right() - inner.right();
  const int frameBottom = outer.bottom() - inner.bottom();
  if (frameLeft != FFrameLeft || frameTop != FFrameTop || frameRight != FFrameRight || frameBottom != FFrameBottom) {
    // The window system framed the window: the outer size stays, the inner size gives way.
    FFrameLeft = frameLeft;
    FFrameTop = frameTop;
    FFrameRight = frameRight;
    FFrameBottom = frameBottom;
    ApplyBounds();
    return;
  }
  // Moved or sized by the user or the window system: those are the form's bounds now.
  const TFlagScope moving(FMovingWindow);
  SetBoundsQuietly(outer.left(), outer.top(), outer.width(), outer.height());
  ArrangeWindow();
}

void TForm::WindowClosed() {
  SetVisible(false);
  if (Application->MainForm() == this) Application->Terminate();
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu == FMenu) return;
  if (FMenu != nullptr) {
    DetachMenuBar();
    FMenu->RemoveFreeNotification(this);
  }
  FMenu = menu;
  if (menu != nullptr) {
    menu->FreeNotification(this);
    QMenuBar* bar = menu->MenuBar();
    bar->setParent(Widget());
    bar->installEventFilter(Widget());
    bar->show();
  }
  ArrangeWindow();
}

void TForm::DetachMenuBar() {
  QMenuBar* bar = FMenu->MenuBar();
  if (bar == nullptr || bar->parentWidget() != Widget()) return;
  bar->removeEventFilter(Widget());
  bar->hide();
  bar->setParent(nullptr);
}

void TForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove && component == FMenu) {
    // A menu that is being freed has already taken its bar out of the window.
    FMenu = nullptr;
    ArrangeWindow();
  }
}

void TForm::Updated() { Window()->DeliverMenuBarChange(); }

void TForm::SetPosition(TPosition position) { FPosition = position; }

void TForm::CaptionChanged() { Widget()->setWindowTitle(ToQString(Caption())); }

void TForm::ColorChanged() {
  ApplyBackground(*FClient, QPalette::Window, Color(), true);
  ApplyBackground(*Widget(), QPalette::Window, Color(), true);
  TWinControl::ColorChanged();
}

void TForm::VisibleChanged() {
  if (Loading()) return;
  if (Visible()) ShowWindow();
  else Widget()->hide();
}

void TForm::ShowWindow() {
  QWidget* window = Widget();
  if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter ||
      FPosition == poOwnerFormCenter) {
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = FPosition == poDesktopCenter ? screen->virtualGeometry() : screen->geometry();
    const int32_t left = std::max(area.left(), area.left() + (area.width() - Width()) / 2);
    const int32_t top = std::max(area.top(), area.top() + (area.height() - Height()) / 2);
    SetBounds(left, top, Width(), Height());
  }
  window->show();
  if (window->focusWidget() == nullptr)
    if (TWinControl* first = FindFirstTabStop()) first->SetFocus();
}

void TForm::Show() {
  if (Visible()) ShowWindow();
  else SetVisible(true);
  Widget()->activateWindow();
}

void TForm::Hide() { SetVisible(false); }

void TForm::Close() {
  Widget()->hide();
  WindowClosed();
}

void TForm::Loaded() {
  TWinControl::Loaded();
  Rescale();
  if (Visible()) ShowWindow();
}

void TForm::Rescale() {
  const int32_t screenPixelsPerInch = ScreenPixelsPerInch();
  if (!FScaled || FPixelsPerInch <= 0 || screenPixelsPerInch == FPixelsPerInch) return;
  const int32_t storedPixelsPerInch = FPixelsPerInch;
  Font()->SetHeight(MulDiv(Font()->Height(), screenPixelsPerInch, storedPixelsPerInch));
  const int32_t textHeight = QFontMetrics(ToQFont(*Font())).height();
  const int32_t storedTextHeight = FTextHeight > 0 ? FTextHeight : textHeight;
  const int32_t clientWidth = MulDiv(ClientWidth(), textHeight, storedTextHeight);
  const int32_t clientHeight = MulDiv(ClientHeight(), textHeight, storedTextHeight);
  for (int i = 0; i < ControlCount(); ++i)
    Controls(i)->ChangeScale(textHeight, storedTextHeight, screenPixelsPerInch, storedPixelsPerInch);
  SetClientWidth(clientWidth);
  SetClientHeight(clientHeight);
  FPixelsPerInch = screenPixelsPerInch;
  FTextHeight = textHeight;
}

}  // namespace VadiLanguage
