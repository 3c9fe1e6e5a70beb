#pragma once

// Texts between the class library, whose strings hold UTF-8, and Qt, whose QString holds UTF-16.
// Bytes that are not UTF-8 become U+FFFD on the way to Qt; the way back always gives UTF-8.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text) { return text.toStdString(); }

// A caption as Qt shows it, without its accelerator marks: "&&" stands for '&', a lone '&' is
// dropped.
inline QString WithoutAccelerators(const QString& caption) {
  // Most captions have no '&': they are handed on as they are, shared, not copied.
  const qsizetype first = caption.indexOf(u'&');
  if (first < 0) return caption;
  QString result;
  result.reserve(caption.size());
  result.append(QStringView(caption).first(first));
  for (qsizetype i = first; i < caption.size(); ++i) {
    if (caption[i] != u'&') {
      result += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      result += u'&';
      ++i;
    }
  }
  return result;
}

}  // namespace VadiLanguage
