#pragma once
// The quiz's questions, read from the language tables: "Quiz_Q_<n>" is the question,
// "Quiz_Q_<n>_A" its right answer and "Quiz_Q_<n>_B" a wrong one.
#include <string>

struct QuizQuestion {
    static constexpr int kCount = 20;  // questions 1 .. kCount

    int number = 0;
    std::string text;
    std::string rightAnswer;
    std::string wrongAnswer;

    // Question `number` in the current language (a missing text shows as its key).
    static QuizQuestion Load(int number);
};
