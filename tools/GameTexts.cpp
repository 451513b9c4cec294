#include "GameTexts.h"

#include "game/Form1.h"
#include "platform/forms/FormObserver.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/painter/TextFace.h"

namespace {

class Printed : public platform::FormObserver {
public:
    explicit Printed(std::set<std::string>& texts) : texts_(texts) {}
    void controlPrinted(platform::PictureBox&, const platform::PrintedText& print) override
    {
        texts_.insert(print.text);
    }

private:
    std::set<std::string>& texts_;
};

class AnsweredAtOnce : public platform::MessageBox {
public:
    void show(const std::string&, const std::string&) override {}
};

// Long enough for several games to end at the enemy and for many bends:
// whatever the tick prints only now and then is printed too.
constexpr int PlayedTicks = 5000;

} // namespace

std::set<std::string> gameTexts()
{
    std::set<std::string> texts;
    Form1 form;
    Printed printed(texts);
    AnsweredAtOnce box;
    form.addObserver(&printed, platform::FormObserver::Rank::Tool);
    form.setMessageBox(&box);
    form.random().fixSeed(1);
    form.load();
    form.click(form.Command2);
    form.click(form.Command3);
    form.click(form.Command1);
    // The score bar with every digit and a minus sign, as the tick prints it:
    // the tick adds its hundredth before printing.
    for (double score : {-1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0}) {
        form.score = score;
        form.timer(form.Timer1);
    }
    for (int tick = 0; tick < PlayedTicks; ++tick)
        if (!form.timer(form.Timer1))
            form.click(form.Command1);
    form.setMessageBox(nullptr);
    form.removeObserver(&printed);
    return texts;
}

std::set<char32_t> gameCharacters()
{
    std::set<char32_t> characters;
    for (const std::string& text : gameTexts())
        for (char32_t code : platform::decodeUtf8(text))
            characters.insert(code);
    return characters;
}
