/*
 * Builds a question from three lookups on one key stem: number 7 reads Quiz_Q_7, Quiz_Q_7_A and
 * Quiz_Q_7_B.
 */
#include "modes/text_or_die/quiz_question.h"

#include "core/localization/language_setting.h"

QuizQuestion QuizQuestion::Load(int number) {
    std::string key = "Quiz_Q_" + std::to_string(number);
    return {number, LanguageSetting::GetString(key), LanguageSetting::GetString(key + "_A"),
            LanguageSetting::GetString(key + "_B")};
}
