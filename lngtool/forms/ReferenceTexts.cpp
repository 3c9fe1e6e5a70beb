#include "lngtool/forms/ReferenceTexts.h"

namespace VadiLanguage::lngtool {

const std::string_view ReferenceIntroduction = R"md(# VadiLanguage reference

What a stored form description (`.dfm`) may create and write, and what a language file (`.lng`)
may hold. The class tables are written from the class library's own tables by
`lngtool classes --format markdown`; a test fails when this file differs from its output, so they
always say what the code does.

- [Classes](#classes): every class a stored form can create, its published properties and events
- [The stored form description](#the-stored-form-description)
- [The language file](#the-language-file)
)md";

const std::string_view FormDescriptionFormat = R"md(## The stored form description

A form's description is text, compiled into the program (`vadilanguage_add_form`) and loaded by
`VadiLanguage::LoadComponent(*this, MainDescription, MainDescriptionFile)` in the form's constructor:

```
object frmMain: TfrmMain
  Caption = 'Sample'
  Font.Style = [fsBold]
  Menu = MainMenu1
  object btnOk: TButton
    Caption = 'It''s ' +
      'OK'
    OnClick = btnOkClick
  end
  object memNotes: TMemo
    Lines.Strings = (
      'first line'
      'second'#9'line')
  end
end
```

- `object NAME: CLASS` ... `end` describes one component; the top object is the form itself and
  names the form's class, every nested object a component of a class above, owned by the form and
  placed inside the object around it. The keywords compare in any letter case; `inherited` and
  `inline` objects are not supported. Objects nest at most 256 deep.
- `Property = value` writes a published property; `Font.Name = value` a property of an object the
  component holds. A list of lines is written as `Lines.Strings = ( 'a' 'b' )`.
- Values: integers (`-11`, `$FF` in hexadecimal), floating-point numbers (`1.5`, `2.5e3`), strings
  in single quotes (`''` for a quote, `#9` for a character by its code, written next to the quoted
  parts; `+` joins strings across lines), identifiers (`True`, `alClient`, a colour such as `clBlue`,
  the name of a component for a reference, the name of a published method for an event), sets
  (`[fsBold, fsUnderline]`, `[]`). Binary data in braces and collections in angle brackets are not
  supported.
- References to components and events are bound once every object exists, so they may name
  objects further down; then each component's `Loaded` runs.
- Every error names the file, the line and the path: `Main.dfm:12: frmMain.btnOk.Captoin: unknown
  property`.
)md";

const std::string_view LanguageFileFormat = R"md(## The language file

An INI file that the translator (`TVadiLanguage`) applies to the running forms:

```
; German language file
[Language]
Code=de
Name=Deutsch

[Translations]
frmMain.Caption=Beispielprogramm
frmMain.btnClick.Caption=Hier klicken
frmMain.memNotes.Lines=erste Zeile|zweite Zeile

[Custom]
MessageText=Sie haben geklickt.
Copied={0} Dateien nach {1} kopiert
ClickCount[one]={0} Klick
ClickCount[other]={0} Klicks
```

- Encodings: UTF-8, with or without a byte-order mark, or UTF-16 in either byte order with its
  byte-order mark. Lines end at LF, CR or CR LF.
- A line whose first non-blank character is `;` is a comment; `#` is no comment, and a value has
  no trailing comment. Blank lines are skipped.
- `[Name]` opens a section; section names and keys compare in any letter case, and sections of one
  name count as one. Lines before the first section and lines without a `=` change nothing.
- `key=value`: key and value are the text before and after the first `=`, without blanks around
  them. One pair of matching outer quotes (`'` or `"`) is taken off the value, so `" x "` keeps its
  blanks. When a key is given more than once (in any letter case), the first value applies.
- `[Language]`: `Code` (the BCP 47 tag, `de`, `ru`, `fr-CA`: the plural rules of the file),
  `Name` (the language's own name), `Direction` (`RightToLeft` sets every form right to left,
  `LeftToRight` back; any other value is ignored).
- `[Translations]`: the key is a dotted path from a form down by the names of the components it
  owns (ownership, not the control a component is shown in: a tool button on a tool bar is
  `frmMain.ToolButton1`), ending in a published property of the table of its class above; names
  compare in any letter case. The value is written by the property's kind: an integer in decimal
  or `$` hexadecimal (no identifiers such as `clRed`), a text as it stands, an enumeration by a
  value name, a set as `[a,b]`, a floating-point number in decimal, a character as exactly one
  character, a reference by the name of a component; a list of lines is cut at the translator's
  `StringsSeparator`, each piece trimmed. `~` is written as a tab (there is no escape for a
  literal `~`). An empty value changes nothing; a path that reaches no component, an unknown
  property, an event or a property that can only be read change nothing either. A value that the
  property refuses stops the file with the property's message; the entries before it stay applied.
- `[Custom]`: free texts the program asks for by key: `ReadCustomText(Ident, Default)` reads the
  value as it stands; `FormatCustomText(Ident, Default, args...)` fills in the placeholders `{0}`,
  `{1}`, ... (with format specifications such as `{0:>8}`, `{1:.2f}`; `{{` and `}}` for braces),
  and a translation that is malformed or names a placeholder not given shows the default instead,
  as does one with a width or precision above 1000. `ReadPluralText` and
  `FormatPluralText(Ident, Count, One, Other, ...)` read `Ident[zero]`, `Ident[one]`, `Ident[two]`,
  `Ident[few]`, `Ident[many]` or `Ident[other]`, as the plural rules of the file's `Code` choose
  for the count (English without a `Code`), else `Ident[other]`, else `Ident`, else the defaults;
  `{0}` is the count.
- `lngtool check --forms Main.dfm FILE.lng` reports every way a file departs from these rules.
)md";

}  // namespace VadiLanguage::lngtool
