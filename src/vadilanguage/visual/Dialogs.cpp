#include "vadilanguage/visual/Dialogs.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

// Breaks each paragraph of text at blanks so that no line is wider than width; a word that is
// wider on its own is broken where it reaches the width. Only text up to a line's width is ever
// measured again, so a long text costs time in proportion to its length.
QString WrapText(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& paragraph : text.split(u'\n')) {
    QString line;
    for (const QString& word : paragraph.split(u' ')) {
      if (!line.isEmpty()) {
        const QString candidate = line + u' ' + word;
        if (metrics.horizontalAdvance(candidate) <= width) {
          line = candidate;
          continue;
        }
        lines.append(line);
      }
      line.clear();
      for (qsizetype i = 0; i < word.size();) {
        const qsizetype length = word[i].isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
        const QString longer = line + word.mid(i, length);
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
          lines.append(line);
          line = word.mid(i, length);
        } else {
          line = longer;
        }
        i += length;
      }
    }
    lines.append(line);
  }
  return lines.join(u'\n');
}

// The class library's message dialog: the text above one centred OK button, in the middle of the
// screen once it knows its size. Esc rejects the dialog, which is what OK does here too.
class TMessageDialog : public QDialog {
 public:
  explicit TMessageDialog(const QString& text) {
    setWindowTitle(ToQString(Application->Title()));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("MessageText"));
    label->setTextFormat(Qt::PlainText);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int halfScreen = screen != nullptr ? screen->geometry().width() / 2 : 400;
    label->setText(WrapText(text, QFontMetrics(label->font()), halfScreen));
    label->setVisible(!text.isEmpty());
    layout->addWidget(label);
    auto* buttons = new QHBoxLayout();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setMinimumWidth(75);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
  }
};

}  // namespace

void ShowMessage(const std::string& text) {
  RequireGuiApplication("message dialog");
  TMessageDialog dialog(ToQString(text));
  dialog.exec();
}

}  // namespace VadiLanguage
