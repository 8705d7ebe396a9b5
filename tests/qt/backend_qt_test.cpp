// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt backend itself, on forms loaded without the game: plain-text labels,
// option groups and check boxes written back to the model, positions inside
// frames, the close flow with a cancelling handler, key codes, the timer, die
// pictures and the file functions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/app.h"
#include "platform/qt_backend.h"
#include "qt_helpers.h"

namespace {

std::vector<pf::Event> g_events;
void record(const pf::Event& e) { g_events.push_back(e); }

class BackendQt : public ::testing::Test {
protected:
    void SetUp() override {
        program_reset();
        g_events.clear();
    }
    void TearDown() override { program_reset(); }
    static QWidget* widget(const char* name, int index = pf::NO_INDEX) { return pf::qt_widget(pf::ctl(name, index)); }
    static void show(const char* form) {
        pf::form_load(form);
        pf::set(form, pf::P_VISIBLE, 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pf::qtv::window_of(pf::ctl(form))));
    }
};

TEST_F(BackendQt, LabelsShowMarkupLiterally) {
    show("frm1");
    pf::set_text("lbl1", "<b>x</b>");
    auto* l = qobject_cast<QLabel*>(widget("lbl1"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_EQ(l->text(), "<b>x</b>");
    // Rendered as rich text it would be one bold "x", far narrower than the tags.
    EXPECT_GE(l->sizeHint().width(), l->fontMetrics().horizontalAdvance("<b>x</b>"));
}

TEST_F(BackendQt, OptionGroupsStayExclusiveAndUserClicksReachTheModel) {
    show("frm2");
    pf::on("opa", pf::EV_CLICK, record);
    // Group a sits in a frame of its own, group b directly on the form.
    pf::ctl_create("frm2", "tfr", pf::NO_INDEX, pf::K_FRAME, 0, 150, 416, 90, "Gruppe");
    for (int i = 0; i < 3; ++i)
        pf::ctl_create("frm2", "opa", i, pf::K_OPTION, 8, 170 + 20 * i, 200, 20, "A" + std::to_string(i), "tfr");
    for (int i = 0; i < 2; ++i)
        pf::ctl_create("frm2", "opb", i, pf::K_OPTION, 212, 245 + 20 * i, 200, 20, "B" + std::to_string(i));
    QWidget* client = pf::qt_client(pf::ctl("frm2"));
    EXPECT_EQ(widget("opa", 1)->mapTo(client, QPoint(0, 0)), QPoint(8, 190));  // client coordinates, framed or not
    EXPECT_EQ(widget("opb", 1)->mapTo(client, QPoint(0, 0)), QPoint(212, 265));

    pf::set(pf::ctl("opa", 0), pf::P_VALUE, 1);
    pf::set(pf::ctl("opb", 1), pf::P_VALUE, 1);
    auto radio = [](const char* n, int i) { return qobject_cast<QRadioButton*>(widget(n, i)); };
    EXPECT_TRUE(radio("opa", 0)->isChecked());
    EXPECT_TRUE(radio("opb", 1)->isChecked());

    QTest::mouseClick(radio("opa", 2), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(pf::get(pf::ctl("opa", 2), pf::P_VALUE), 1);
    EXPECT_EQ(pf::get(pf::ctl("opa", 0), pf::P_VALUE), 0);
    EXPECT_EQ(pf::get(pf::ctl("opa", 1), pf::P_VALUE), 0);
    EXPECT_EQ(pf::get(pf::ctl("opb", 1), pf::P_VALUE), 1);  // the other group is untouched
    EXPECT_TRUE(radio("opb", 1)->isChecked());
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].kind, pf::EV_CLICK);
    EXPECT_EQ(g_events[0].index, 2);

    // The program moves the choice, then clears it altogether.
    pf::set(pf::ctl("opa", 1), pf::P_VALUE, 1);
    EXPECT_TRUE(radio("opa", 1)->isChecked());
    EXPECT_FALSE(radio("opa", 2)->isChecked());
    pf::set(pf::ctl("opa", 1), pf::P_VALUE, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(radio("opa", i)->isChecked()) << i;
}

TEST_F(BackendQt, CheckBoxGreyIsTheProgramsAndClicksAreTheUsers) {
    show("frm2");
    auto* cb = qobject_cast<QCheckBox*>(widget("pref_qq"));
    ASSERT_NE(cb, nullptr);
    pf::set("pref_qq", pf::P_VALUE, 2);
    EXPECT_EQ(cb->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(cb->checkState(), Qt::Checked);
    EXPECT_EQ(pf::get("pref_qq", pf::P_VALUE), 1);
    QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(pf::get("pref_qq", pf::P_VALUE), 0);  // never back to grey by a click
    EXPECT_EQ(cb->checkState(), Qt::Unchecked);
}

bool g_cancel = false;
void on_close(const pf::Event& e) {
    record(e);
    if (e.cancel) *e.cancel = g_cancel;
}

TEST_F(BackendQt, CancelledCloseKeepsTheWindowAndAnAcceptedOneUnloadsLater) {
    pf::on("frm1", pf::EV_CLOSE, on_close);
    show("frm1");
    QPointer<QMainWindow> w = pf::qtv::window_of(pf::ctl("frm1"));
    g_cancel = true;
    pf::window_post_close("frm1");
    EXPECT_TRUE(g_events.empty());  // posted, not run at once
    ASSERT_TRUE(pump_until([] { return !g_events.empty(); }));
    settle();
    EXPECT_TRUE(w && w->isVisible());
    EXPECT_TRUE(pf::form_loaded("frm1"));
    EXPECT_FALSE(w->close());  // the close box, cancelled the same way
    EXPECT_EQ(g_events.size(), 2u);
    EXPECT_EQ(pf::open_window_count(), 1);

    g_cancel = false;
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(pf::form_loaded("frm1"));
    EXPECT_EQ(pf::open_window_count(), 0);
    EXPECT_FALSE(w.isNull());  // still running its close event: deleted only later
    settle();
    EXPECT_TRUE(w.isNull());
}

// Key presses on the main window and the codes the program sees.
struct KeyCase { Qt::Key key; Qt::KeyboardModifiers mods; int code; int bits; };
const KeyCase KEY_CASES[] = {
    {Qt::Key_F11, Qt::NoModifier, 122, 0},
    {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 65, pf::MOD_CTRL | pf::MOD_SHIFT},
    {Qt::Key_7, Qt::AltModifier, 55, pf::MOD_ALT},
    {Qt::Key_F1, Qt::ControlModifier, 112, pf::MOD_CTRL},
    {Qt::Key_Q, Qt::ControlModifier, 'Q', pf::MOD_CTRL},
};

TEST_F(BackendQt, KeysReachTheMainWindowOnceWithTheirCodes) {
    show("frm0");
    pf::on("frm0", pf::EV_KEYDOWN, record);
    QWindow* win = pf::qtv::main_window()->windowHandle();
    for (const KeyCase& k : KEY_CASES) {
        g_events.clear();
        QTest::keyClick(win, k.key, k.mods);
        // The modifier keys come as key presses of their own (16 Shift, 17 Ctrl, 18 Alt).
        std::vector<pf::Event> keys;
        for (const pf::Event& e : g_events)
            if (e.key < 16 || e.key > 18) keys.push_back(e);
        EXPECT_EQ(g_events.size() - keys.size(), static_cast<std::size_t>(__builtin_popcount(k.bits))) << k.code;
        ASSERT_EQ(keys.size(), 1u) << k.code;
        EXPECT_EQ(keys[0].key, k.code);
        EXPECT_EQ(keys[0].mods, k.bits) << k.code;
    }
    g_events.clear();
    pf::set("frm0", pf::P_ENABLED, 0);  // a dialog is open: the main window hears nothing
    QTest::keyClick(win, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(BackendQt, TimerTicksOncePerSecondWhileEnabled) {
    show("frm0");
    pf::on("tmr1", pf::EV_TIMER, record);
    QElapsedTimer clock;
    clock.start();
    pf::timer_enable("tmr1", true);
    ASSERT_TRUE(pump_until([] { return !g_events.empty(); }, 2500));
    EXPECT_GE(clock.elapsed(), 900);
    pf::timer_enable("tmr1", false);
    std::size_t ticks = g_events.size();
    pump_until([] { return false; }, 1300);
    EXPECT_EQ(g_events.size(), ticks);
}

TEST_F(BackendQt, PauseWaitsWithoutSpinningThroughIt) {
    show("frm0");
    QElapsedTimer clock;
    clock.start();
    pf::pause_ms(250);
    EXPECT_GE(clock.elapsed(), 240);
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST_F(BackendQt, GeometryIsTheWindowsAndDialogsCentreOverTheMainWindow) {
    show("frm0");
    pf::window_set_geometry("frm0", 40, 30, 1032, 530);
    QMainWindow* main = pf::qtv::main_window();
    EXPECT_EQ(main->geometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(main->size(), QSize(1032, 530));
    EXPECT_EQ(main->minimumSize(), main->maximumSize());
    pf::form_load("frm1");
    pf::window_center_over("frm1", "frm0");
    QMainWindow* about = pf::qtv::window_of(pf::ctl("frm1"));
    EXPECT_LE((about->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 2);
    int l, t, w, h;
    pf::window_get_geometry("frm1", l, t, w, h);
    EXPECT_EQ(QPoint(l, t), about->geometry().topLeft());
    EXPECT_EQ(pf::qt_client(pf::ctl("frm1"))->size(), QSize(340, 220));
}

// Which of the nine pip places (left to right, top to bottom) a face uses.
struct FaceCase { int face; const char* pips; };
const FaceCase FACE_CASES[] = {
    {1, "000010000"}, {2, "100000001"}, {3, "100010001"},
    {4, "101000101"}, {5, "101010101"}, {6, "101101101"},
};

TEST_F(BackendQt, DieFacesHaveThePipsOfTheirFace) {
    show("frm0");
    pf::Ctl img = pf::ctl_create("frm0", "Wim", 0, pf::K_IMAGE, 464, 72, 52, 52);
    for (const FaceCase& f : FACE_CASES) {
        SCOPED_TRACE("face " + std::to_string(f.face));
        pf::set_picture(img, "iml1:" + std::to_string(12 + f.face));  // the blue set
        QImage shot = pf::qt_widget(img)->grab().toImage();
        for (int i = 0; i < 9; ++i) {
            QColor c = shot.pixelColor(26 + 12 * (i % 3 - 1), 26 + 12 * (i / 3 - 1));
            if (f.pips[i] == '1') {
                EXPECT_GT(c.lightness(), 200) << "place " << i;
            } else {
                EXPECT_GT(c.blue(), c.red() + 80) << "place " << i;
            }
        }
    }
}

// The body colour of each set, seen beside the single pip of face 1.
struct SetCase { int set; int r, g, b; };
const SetCase SET_CASES[] = {{1, 1, 0, 0}, {2, 0, 1, 0}, {3, 0, 0, 1}, {4, 1, 1, 0}, {5, 1, 0, 1}};

TEST_F(BackendQt, DieSetsHaveTheirColours) {
    show("frm0");
    pf::Ctl img = pf::ctl_create("frm0", "Wim", 0, pf::K_IMAGE, 464, 72, 52, 52);
    for (const SetCase& s : SET_CASES) {
        SCOPED_TRACE("set " + std::to_string(s.set));
        pf::set_picture(img, "iml1:" + std::to_string((s.set - 1) * 6 + 1));
        QColor c = pf::qt_widget(img)->grab().toImage().pixelColor(10, 26);
        int ch[3] = {c.red(), c.green(), c.blue()};
        int want[3] = {s.r, s.g, s.b};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                if (want[a] && !want[b]) { EXPECT_GT(ch[a], ch[b] + 40) << a << " over " << b; }
            }
    }
}

TEST_F(BackendQt, FilesAreReadOnlyWhenRegularAndWrittenWhole) {
    QTemporaryDir dir;
    std::string base = dir.path().toStdString(), file = base + "/a.bin";
    std::vector<std::uint8_t> got;
    EXPECT_FALSE(pf::file_read(file, got));  // missing
    ASSERT_TRUE(pf::file_write(file, {1, 2, 3}));
    ASSERT_TRUE(pf::file_write(file, {9, 0, 255}));
    ASSERT_TRUE(pf::file_read(file, got));
    EXPECT_EQ(got, (std::vector<std::uint8_t>{9, 0, 255}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left
    EXPECT_TRUE(pf::file_exists(file));

    EXPECT_FALSE(pf::file_write(file + "/x", {1}));  // its folder is a file
    ASSERT_TRUE(pf::file_read(file, got));
    EXPECT_EQ(got.size(), 3u);

    EXPECT_FALSE(pf::file_read(base, got));  // a folder
    EXPECT_TRUE(got.empty());
    std::string fifo = base + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(pf::file_read(fifo, got));  // and no hang on a pipe
    ASSERT_TRUE(pf::file_write(file, {}));
    ASSERT_TRUE(pf::file_read(file, got));
    EXPECT_TRUE(got.empty());
}

}  // namespace

// Input that waited out the computer's turn: clicks on the window's controls
// are dropped, a key waits for the next pass of the loop and still arrives.
TEST_F(BackendQt, DropPendingClicksKeepsKeys) {
    show("frm0");
    pf::on("Wurf1", pf::EV_CLICK, record);
    pf::on("frm0", pf::EV_KEYDOWN, record);
    QWidget* button = widget("Wurf1");
    QWindow* win = pf::qtv::main_window()->windowHandle();
    auto post_click = [button] {
        const QPointF at(10, 10), global = button->mapToGlobal(QPoint(10, 10));
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(button, new QMouseEvent(t, at, global, Qt::LeftButton,
                                                                t == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                              : Qt::NoButton,
                                                                Qt::NoModifier));
    };
    post_click();
    settle();
    ASSERT_EQ(g_events.size(), 1u) << "a click that is not dropped reaches the program";

    g_events.clear();
    post_click();
    QCoreApplication::postEvent(win, new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier));
    pf::drop_pending_clicks();
    EXPECT_TRUE(g_events.empty()) << "nothing runs inside the drop";
    settle();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].kind, pf::EV_KEYDOWN);
    EXPECT_EQ(g_events[0].key, 'Q');
}
