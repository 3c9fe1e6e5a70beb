/*
 * Checks the parser of form descriptions from both sides: the tree it builds from good text, and
 * the EReadError it throws for text it refuses. A parser takes a text and a file name, and one
 * call of Parse returns the top object, with properties and children nested below it and source
 * lines recorded along the way. Values and malformed sources are run from tables; the error table
 * compares whole messages, so new wording in the parser has to be repeated here. The other tests
 * cut a good sample short at successive lengths and push nesting to its limit.
 */
#include "vadilanguage/core/form/FormParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vadilanguage/core/form/ReadError.h"

namespace VadiLanguage {
namespace {

constexpr std::string_view Sample = R"(OBJECT frmMain: TfrmMain
  Left = 200
  Font.Name = 'MS Sans Serif'
  object pnlMain: TPanel
    object lblURL: TLabel
      Font.Style = [fsUnderline]
      OnClick = lblURLClick
    End
  end
  object Memo1: TMemo
    Lines.Strings = (
      'first line'
      'second'#9'tabbed')
  end
end
)";

TEST(FormParserTest, ReadsTheTreeInFileOrder) {
  const TObjectSyntax top = TFormParser(Sample, "Main.dfm").Parse();
  EXPECT_EQ(top.Name, "frmMain");
  EXPECT_EQ(top.ClassName, "TfrmMain");
  EXPECT_EQ(top.Line, 1);
  ASSERT_EQ(top.Properties.size(), 2u);
  EXPECT_EQ(top.Properties[1].Path, (std::vector<std::string>{"Font", "Name"}));
  EXPECT_EQ(top.Properties[1].Line, 3);
  EXPECT_EQ(top.Properties[1].Value.Text, "MS Sans Serif");

  ASSERT_EQ(top.Children.size(), 2u);
  const TObjectSyntax& panel = top.Children[0];
  EXPECT_EQ(panel.Name, "pnlMain");
  EXPECT_EQ(panel.Line, 4);
  EXPECT_TRUE(panel.Properties.empty());
  ASSERT_EQ(panel.Children.size(), 1u);
  const TObjectSyntax& label = panel.Children[0];
  EXPECT_EQ(label.ClassName, "TLabel");
  ASSERT_EQ(label.Properties.size(), 2u);
  EXPECT_EQ(label.Properties[0].Value.Kind, TValueKind::Set);
  EXPECT_EQ(label.Properties[0].Value.Elements, (std::vector<std::string>{"fsUnderline"}));
  EXPECT_EQ(label.Properties[1].Value.Kind, TValueKind::Identifier);
  EXPECT_EQ(label.Properties[1].Line, 7);

  // Uses at() because it throws when there is no property, where operator[] would read outside the
  // vector.
  const TValueSyntax& lines = top.Children[1].Properties.at(0).Value;
  ASSERT_EQ(lines.Kind, TValueKind::List);
  ASSERT_EQ(lines.Items.size(), 2u);
  EXPECT_EQ(lines.Items[0].Text, "first line");
  EXPECT_EQ(lines.Items[1].Text, "second\ttabbed");
  EXPECT_EQ(lines.Items[1].Line, 13);
}

TEST(FormParserTest, ReadsEveryFormOfValue) {
  struct Row {
    std::string source;
    TValueKind kind;
    std::string text;
    std::vector<std::string> elements;
  };
  // Numbers keep their source spelling, so $FF does not become 255, while strings are decoded and
  // joined: #13#10 turns into a carriage return and a line feed. Set rows leave the text empty and
  // fill the elements instead.
  const Row rows[] = {
      {"-11", TValueKind::Integer, "-11", {}},
      {"$FF", TValueKind::Integer, "$FF", {}},
      {"1.5", TValueKind::Float, "1.5", {}},
      {"-2.5e3", TValueKind::Float, "-2.5e3", {}},
      {"'a'#13#10'b'", TValueKind::String, "a\r\nb", {}},
      {"'first ' +\n    'second'+'third'", TValueKind::String, "first secondthird", {}},
      {"clBtnFace", TValueKind::Identifier, "clBtnFace", {}},
      {"Form2.Button1", TValueKind::Identifier, "Form2.Button1", {}},
      {"[]", TValueKind::Set, "", {}},
      {"[ fsBold , fsUnderline ]", TValueKind::Set, "", {"fsBold", "fsUnderline"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    const TObjectSyntax top = TFormParser("object a: T\n  P = " + row.source + "\nend", "Main.dfm").Parse();
    ASSERT_EQ(top.Properties.size(), 1u);
    const TValueSyntax& value = top.Properties[0].Value;
    EXPECT_EQ(value.Kind, row.kind);
    EXPECT_EQ(value.Text, row.text);
    EXPECT_EQ(value.Elements, row.elements);
    EXPECT_EQ(value.Line, 2);
  }
}

TEST(FormParserTest, RefusesEveryTruncationWithoutReadingPastTheEnd) {
  // Each cut is copied into a buffer of exactly its size, so that a sanitizer build sees any read
  // beyond it.
  const size_t lastEnd = Sample.rfind("end");
  // The longest cut, lastEnd + 2, stops at "en" of the final "end". One character more would be a
  // complete form and would parse.
  for (size_t length = 0; length <= lastEnd + 2; ++length) {
    SCOPED_TRACE(std::string(Sample.substr(0, length)));
    // The empty cut still gets a one-byte buffer, but the view over it has length 0.
    const auto buffer = std::make_unique<char[]>(length == 0 ? 1 : length);
    std::copy_n(Sample.data(), length, buffer.get());
    EXPECT_THROW(TFormParser(std::string_view(buffer.get(), length), "Main.dfm").Parse(), EReadError);
  }
}

TEST(FormParserTest, RefusesMalformedStructure) {
  struct Row {
    std::string source;
    std::string message;
  };
  const Row rows[] = {
      {"", "Main.dfm:1: unexpected end of file"},
      {"end", "Main.dfm:1: expected 'object', found 'end'"},
      {"object a: T\n  Left = 1\n", "Main.dfm:1: missing end of object a"},
      {"object a: T\n  object b: T\n  end\n", "Main.dfm:1: missing end of object a"},
      {"object a: T\n  object b: T\n", "Main.dfm:2: missing end of object a.b"},
      {"object a: T\n  Left =\n", "Main.dfm:2: unexpected end of file"},
      {"object a: T\n  Font.\n", "Main.dfm:2: unexpected end of file"},
      {"object a:", "Main.dfm:1: unexpected end of file"},
      {"object a: T\n  S = [x,\n", "Main.dfm:2: unexpected end of file"},
      {"object a: T\n  L.Strings = ('x'\n", "Main.dfm:2: unexpected end of file"},
      {"object a: T\n  C = 'x' +\nend", "Main.dfm:3: expected a string after '+', found 'end'"},
      {"object a T\nend", "Main.dfm:1: expected ':', found 'T'"},
      {"object a: T\n  Left 1\nend", "Main.dfm:2: expected '=', found '1'"},
      {"object a: T\n  // note\nend", "Main.dfm:2: expected a property name, 'object' or 'end', found '/'"},
      {"object a: T\n  S = [1]\nend", "Main.dfm:2: expected the name of a set element, found '1'"},
      {"object a: T\n  P = {0A0B}\nend", "Main.dfm:2: binary data in braces is not supported"},
      {"object a: T\n  Items = <\n  item\n  end>\nend", "Main.dfm:2: collections in angle brackets are not supported"},
      {"object a: T\n  L.Strings = (('x'))\nend", "Main.dfm:2: a list cannot hold another list"},
      {"object a: T\n  inherited b: T\n  end\nend", "Main.dfm:2: 'inherited' objects are not supported"},
      {"object a: T\nend\nobject b: T\nend",
       "Main.dfm:3: expected the end of the file after the top object, found 'object'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    try {
      TFormParser(row.source, "Main.dfm").Parse();
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
      EXPECT_EQ(error.Message(), row.message);
    }
  }
}

TEST(FormParserTest, RefusesDeepNestingAtTheLimit) {
  std::string atLimit;
  std::string beyond;
  // One object per level and then as many ends, so this text is complete and exactly as deep as
  // allowed.
  for (int i = 0; i < TFormParser::MaxNesting; ++i) atLimit += "object o" + std::to_string(i) + ": T\n";
  for (int i = 0; i < TFormParser::MaxNesting; ++i) atLimit += "end\n";
  EXPECT_NO_THROW(TFormParser(atLimit, "Deep.dfm").Parse());

  // These objects are never closed. The depth error has to come first, while the parser is still
  // descending, or the message would be about a missing end.
  for (int i = 0; i < 10000; ++i) beyond += "object o: T\n";
  try {
    TFormParser(beyond, "Deep.dfm").Parse();
    ADD_FAILURE() << "no error";
  } catch (const EReadError& error) {
    EXPECT_EQ(error.Message(), "Deep.dfm:257: objects are nested deeper than 256");
  }
}

}  // namespace
}  // namespace VadiLanguage
