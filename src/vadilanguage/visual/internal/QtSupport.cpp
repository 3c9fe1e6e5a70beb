#include "vadilanguage/visual/internal/QtSupport.h"

#include <QApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <vector>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/visual/Font.h"

namespace VadiLanguage {

namespace {

QColor SystemColorOf(int index, const QPalette& palette) {
  switch (index) {
    case 1: return palette.color(QPalette::Window);  // clBackground
    case 2: return palette.color(QPalette::Highlight);  // clActiveCaption
    case 3: return palette.color(QPalette::Mid);  // clInactiveCaption
    case 4: return palette.color(QPalette::Window);  // clMenu
    case 5: return palette.color(QPalette::Base);  // clWindow
    case 6: return palette.color(QPalette::Shadow);  // clWindowFrame
    case 7: return palette.color(QPalette::WindowText);  // clMenuText
    case 8: return palette.color(QPalette::Text);  // clWindowText
    case 9: return palette.color(QPalette::HighlightedText);  // clCaptionText
    case 12: return palette.color(QPalette::Dark);  // clAppWorkSpace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);  // clBtnFace
    case 16: return palette.color(QPalette::Dark);  // clBtnShadow
    case 17: return palette.color(QPalette::Disabled, QPalette::WindowText);  // clGrayText
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Disabled, QPalette::WindowText);  // clInactiveCaptionText
    case 20: return palette.color(QPalette::Light);  // clBtnHighlight
    case 21: return palette.color(QPalette::Shadow);  // cl3DDkShadow
    case 22: return palette.color(QPalette::Midlight);  // cl3DLight
    case 23: return palette.color(QPalette::ToolTipText);  // clInfoText
    case 24: return palette.color(QPalette::ToolTipBase);  // clInfoBk
    case 26: return palette.color(QPalette::Link);  // clHotLight
    case 27: return palette.color(QPalette::Highlight);  // clGradientActiveCaption
    case 28: return palette.color(QPalette::Mid);  // clGradientInactiveCaption
    case 29: return palette.color(QPalette::Highlight);  // clMenuHighlight
    default: return palette.color(QPalette::Window);  // scroll bars, borders, menu bar
  }
}

struct TFamilyFallback {
  std::string_view Name;
  const char* Family;
  QFont::StyleHint Hint;
};

// Families of the class library's home system and what stands in for each where it is missing.
constexpr TFamilyFallback FamilyFallbacks[] = {
    {"MS Sans Serif", "DejaVu Sans", QFont::SansSerif},
    {"Microsoft Sans Serif", "DejaVu Sans", QFont::SansSerif},
    {"MS Shell Dlg", "DejaVu Sans", QFont::SansSerif},
    {"MS Shell Dlg 2", "DejaVu Sans", QFont::SansSerif},
    {"Tahoma", "DejaVu Sans", QFont::SansSerif},
    {"Verdana", "DejaVu Sans", QFont::SansSerif},
    {"Arial", "DejaVu Sans", QFont::SansSerif},
    {"Segoe UI", "DejaVu Sans", QFont::SansSerif},
    {"Helvetica", "DejaVu Sans", QFont::SansSerif},
    {"Courier New", "DejaVu Sans Mono", QFont::Monospace},
    {"Courier", "DejaVu Sans Mono", QFont::Monospace},
    {"Fixedsys", "DejaVu Sans Mono", QFont::Monospace},
    {"Terminal", "DejaVu Sans Mono", QFont::Monospace},
    {"Lucida Console", "DejaVu Sans Mono", QFont::Monospace},
    {"Consolas", "DejaVu Sans Mono", QFont::Monospace},
    {"MS Serif", "DejaVu Serif", QFont::Serif},
    {"Times New Roman", "DejaVu Serif", QFont::Serif},
    {"Times", "DejaVu Serif", QFont::Serif},
    {"Georgia", "DejaVu Serif", QFont::Serif},
};

}  // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
  if (color == clNone) return Qt::transparent;
  if (color == clDefault) return palette.color(QPalette::Window);
  const auto bits = static_cast<uint32_t>(color);
  if ((bits & 0x80000000u) != 0) return SystemColorOf(static_cast<int>(bits & 0xFF), palette);
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF));
}

QString FamilyFor(const QString& name) {
  // Asking the font database for a family it lacks runs the whole font configuration each time,
  // about a million instructions, and every control asks for its font: the answers are kept until
  // the application's fonts change.
  static QHash<QString, QString> known;
  static QPointer<QGuiApplication> knownFor;  // turns null when that application goes
  if (knownFor != qGuiApp) {
    known.clear();
    knownFor = qGuiApp;
    if (qGuiApp != nullptr)
      QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { known.clear(); });
  }
  if (const auto found = known.constFind(name); found != known.constEnd()) return *found;
  QString family = name;
  if (!QFontDatabase::hasFamily(name)) {
    const std::string text = FromQString(name);
    for (const TFamilyFallback& fallback : FamilyFallbacks)
      if (SameText(fallback.Name, text)) {
        family = QString::fromLatin1(fallback.Family);
        break;
      }
  }
  known.insert(name, family);
  return family;
}

QFont ToQFont(const TFont& font) {
  const QString name = ToQString(font.Name());
  QFont result(FamilyFor(name));
  for (const TFamilyFallback& fallback : FamilyFallbacks)
    if (SameText(fallback.Name, font.Name())) result.setStyleHint(fallback.Hint);
  if (font.Pitch() == fpFixed) result.setFixedPitch(true);
  const TFontStyles style = font.Style();
  result.setBold(style.Contains(fsBold));
  result.setItalic(style.Contains(fsItalic));
  result.setUnderline(style.Contains(fsUnderline));
  result.setStrikeOut(style.Contains(fsStrikeOut));
  if (font.Height() < 0) {
    result.setPixelSize(-font.Height());
  } else if (font.Height() > 0) {
    // A cell height: the character height is what is left without the family's leading.
    result.setPixelSize(font.Height());
    const double cell = QFontMetricsF(result).height();
    if (cell > 0) result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Height() * font.Height() / cell))));
  }
  return result;
}

void ApplyCursor(QWidget& widget, TCursor cursor) {
  Qt::CursorShape shape;
  switch (cursor) {
    case crNone: shape = Qt::BlankCursor; break;
    case crArrow: shape = Qt::ArrowCursor; break;
    case crCross: shape = Qt::CrossCursor; break;
    case crIBeam: shape = Qt::IBeamCursor; break;
    case crSizeNESW: shape = Qt::SizeBDiagCursor; break;
    case crSizeNS: shape = Qt::SizeVerCursor; break;
    case crSizeNWSE: shape = Qt::SizeFDiagCursor; break;
    case crSizeWE: shape = Qt::SizeHorCursor; break;
    case crUpArrow: shape = Qt::UpArrowCursor; break;
    case crHourGlass:
    case crSQLWait: shape = Qt::WaitCursor; break;
    case crDrag:
    case crMultiDrag: shape = Qt::DragCopyCursor; break;
    case crNoDrop:
    case crNo: shape = Qt::ForbiddenCursor; break;
    case crHSplit: shape = Qt::SplitHCursor; break;
    case crVSplit: shape = Qt::SplitVCursor; break;
    case crAppStart: shape = Qt::BusyCursor; break;
    case crHelp: shape = Qt::WhatsThisCursor; break;
    case crHandPoint: shape = Qt::PointingHandCursor; break;
    case crSizeAll: shape = Qt::SizeAllCursor; break;
    default:
      // crDefault, and cursors the class library does not know: the parent's.
      widget.unsetCursor();
      return;
  }
  widget.setCursor(QCursor(shape));
}

namespace {

// Sets palette, or lets the widget inherit its parent's where that shows the same.
void SetPalette(QWidget& widget, const QPalette& palette, bool inherit) {
  if (inherit) {
    widget.setPalette(QPalette());
    if (widget.palette() == palette) return;
  }
  widget.setPalette(palette);
}

}  // namespace

void ApplyFont(QWidget& widget, const TFont& font, bool inherit) {
  const QFont shown = ToQFont(font);
  if (inherit) widget.setFont(QFont());
  if (!inherit || !(widget.font() == shown)) widget.setFont(shown);
  QPalette palette = widget.palette();
  const QColor color = ToQColor(font.Color(), QApplication::palette());
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
  }
  SetPalette(widget, palette, inherit);
}

void ApplyBackground(QWidget& widget, QPalette::ColorRole role, TColor color, bool ownColor, bool inherit) {
  QPalette palette = widget.palette();
  const bool fill = ownColor && color != clDefault;
  const QColor shown = fill ? ToQColor(color, QApplication::palette()) : QApplication::palette().color(role);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, role, shown);
  SetPalette(widget, palette, inherit);
  // Qt keeps the setting in data it makes for the widget at the first call, so only a change sets it.
  if (role == QPalette::Window && widget.autoFillBackground() != fill) widget.setAutoFillBackground(fill);
}

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

void RequireGuiApplication(std::string_view className) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    throw Exception("Cannot create a " + std::string(className) +
                    " before the application's Qt backend exists (Application->SetBackend(CreateQtBackend(...)))");
}

QWidget* UnplacedParent(std::string_view className) {
  RequireGuiApplication(className);
  // One for each application object: a program may end its application and make another. None is
  // ever freed, so that the widgets inside stay the controls' to free; the list is never freed
  // either, so that they stay reachable to the end, as held memory and not as a leak.
  static QPointer<QCoreApplication> madeFor;
  static std::vector<QWidget*>& unplaced = *new std::vector<QWidget*>;
  if (unplaced.empty() || madeFor != QCoreApplication::instance()) {
    madeFor = QCoreApplication::instance();
    unplaced.push_back(new QWidget);
    unplaced.back()->setObjectName(QStringLiteral("VadiLanguageUnplacedControls"));
  }
  return unplaced.back();
}

}  // namespace VadiLanguage
