/*
 * Starts one offscreen QApplication for the whole test program and turns Qt warnings into test
 * failures. The read and write helpers share PropertyAt, which walks a dotted path to the last
 * object and its property before the value is touched. TModalAnswer works from a timer while a
 * dialog blocks the test, and TImageFiles writes its pictures to a temporary folder.
 */
#include "support/VisualTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <memory>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace VadiLanguage::test {

namespace {

// Fails the running test on every Qt warning but the offscreen platform's note on size hints.
void FailOnQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  (void)context;
  // Debug and info messages are ignored; warnings and anything more severe go on to the checks
  // below.
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (message.contains(QStringLiteral("This plugin does not support propagateSizeHints()"))) return;
  // Messages that begin with this prefix are let through as well.
  if (message.startsWith(QStringLiteral("QStandardPaths:"))) return;
  // This failure is not fatal: the test runs on and can report further messages.
  ADD_FAILURE() << "Qt: " << message.toStdString();
}

class TQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The platform is chosen while QApplication is constructed, so the variable has to be set
    // first. The handler is also installed before it, to catch warnings from the construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&FailOnQtWarnings);
    FApplication = std::make_unique<QApplication>(FArgc, FArgv);
    RegisterVisualClasses();
  }
  // Components are deleted from the last to the first while QApplication still exists, because
  // widgets must not outlive it.
  void TearDown() override {
    while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
    FApplication.reset();
  }

 private:
  // QApplication keeps references to argc and argv, so they are members that live as long as it
  // does. The name takes 12 characters and a terminating NUL, hence 13.
  int FArgc = 1;
  char FName[13] = "visual_tests";
  char* FArgv[2] = {FName, nullptr};
  std::unique_ptr<QApplication> FApplication;
};

// Registered during static initialization, before the tests run; googletest takes ownership of the
// object.
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

// For "Font.Height" the first pass reads the object in Font and cuts the path to "Height"; the
// second finds no dot and returns that object with its property. An unknown name or a null object
// on the way throws EPropertyError.
TPropertyAt PropertyAt(TObject& instance, std::string_view path) {
  TObject* object = &instance;
  while (true) {
    const size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    const TPropInfo* prop = GetPropInfo(*object, name);
    if (prop == nullptr) throw EPropertyError("No property " + std::string(name) + " in " + std::string(object->ClassName()));
    if (dot == std::string_view::npos) return {object, prop};
    object = GetObjectProp(*object, *prop);
    if (object == nullptr) throw EPropertyError("Property " + std::string(name) + " holds no object");
    path.remove_prefix(dot + 1);
  }
}

void WriteOrdinal(TObject& instance, std::string_view path, int64_t value) {
  const TPropertyAt at = PropertyAt(instance, path);
  SetOrdProp(*at.Instance, *at.Prop, value);
}

void WriteString(TObject& instance, std::string_view path, const std::string& value) {
  const TPropertyAt at = PropertyAt(instance, path);
  SetStrProp(*at.Instance, *at.Prop, value);
}

void WriteLines(TObject& instance, std::string_view path, const std::vector<std::string>& lines) {
  const TPropertyAt at = PropertyAt(instance, path);
  TStringList list;
  list.AddLines(lines);
  // The list is local and gone after the return, so the property's setter must take its contents
  // and not keep the pointer.
  SetObjectProp(*at.Instance, *at.Prop, &list);
}

void WriteValue(TComponent& referrer, std::string_view path, std::string_view text) {
  const TPropertyAt at = PropertyAt(referrer, path);
  int32_t ident = 0;
  // An integer property tries the text as an identifier first, such as clRed. If that fails, or
  // the property is of another kind, WriteValueText interprets the text.
  if (at.Prop->PropType->Kind == TTypeKind::Integer && IdentToInt(*at.Prop->PropType, text, ident))
    SetOrdProp(*at.Instance, *at.Prop, ident);
  else
    WriteValueText(*at.Instance, *at.Prop, text, referrer);
}

int64_t ReadOrdinal(TObject& instance, std::string_view path) {
  const TPropertyAt at = PropertyAt(instance, path);
  return GetOrdProp(*at.Instance, *at.Prop);
}

TModalAnswer::TModalAnswer(std::function<void(QWidget&)> answer) : FAnswer(std::move(answer)) {
  // Polls from the event loop of the dialog itself, so no time passes unless a dialog runs.
  FTimer.setInterval(0);
  // The timer is a member, so the connection ends with this object and the captured pointer stays
  // valid.
  QObject::connect(&FTimer, &QTimer::timeout, [this] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    // Stopped before the answer runs, since the answer may process events itself and would
    // otherwise be called again.
    FTimer.stop();
    FAnswered = true;
    FAnswer(*dialog);
  });
  FTimer.start();
}

TModalAnswer::~TModalAnswer() {
  FTimer.stop();
  EXPECT_TRUE(FAnswered) << "no modal dialog was shown";
}

namespace {

// One folder serves the whole process: it is made at the first call and removed when the static is
// destroyed at exit.
QTemporaryDir& ImageFolder() {
  static QTemporaryDir folder;
  return folder;
}

}  // namespace

TImageFiles::TImageFiles() {
  QTemporaryDir& folder = ImageFolder();
  if (!folder.isValid()) throw Exception("Cannot make a temporary folder for test images");
  FFolder = folder.path().toStdString();
  Masked = FFolder + "/masked.xpm";
  Large = FFolder + "/large.png";
  Missing = FFolder + "/missing.png";
  QFile xpm(QString::fromStdString(Masked));
  if (!xpm.open(QIODevice::WriteOnly)) throw Exception("Cannot write " + Masked);
  // The header declares 16 columns, 16 rows, 2 colors and 1 character per pixel; a space is
  // transparent and a dot is blue.
  xpm.write("/* XPM */\nstatic const char* const masked_xpm[] = {\n\"16 16 2 1\",\n\"  c None\",\n\". c #0000FF\",\n");
  // Rows 0 to 3 begin with four spaces, which makes a transparent corner of 4 x 4 pixels.
  for (int row = 0; row < 16; ++row) xpm.write(row < 4 ? "\"    ............\",\n" : "\"................\",\n");
  xpm.write("};\n");
  xpm.close();
  // Format_RGB32 has no alpha channel, so the picture is opaque.
  QImage large(32, 32, QImage::Format_RGB32);
  large.fill(QColor(255, 0, 0));
  if (!large.save(QString::fromStdString(Large))) throw Exception("Cannot write " + Large);
}

TImageFiles::~TImageFiles() = default;

void ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace VadiLanguage::test
