#pragma once
#include <string>

// Base of the step loaders that the title and loading scenes run one step per
// frame. The heap loaders are owned and deleted by the loading scene.
class BaseLoader {
public:
    BaseLoader(int stepCount, std::string name) : m_stepCount(stepCount),
                                                  m_name(std::move(name)) { }
    virtual ~BaseLoader() = default;

    // Starts again from the first step.
    virtual void Reset() { m_step = 0; }
    // Runs the current step and advances.
    virtual void LoadStep() = 0;
    // True exactly when the step equals the step count (one call too many makes
    // it false again).
    virtual bool IsDone() { return m_step == m_stepCount; }

    int GetStep() const { return m_step; }
    int GetStepCount() const { return m_stepCount; }
    const std::string& GetName() const { return m_name; }

protected:
    int m_step = 0;
    int m_stepCount;
    std::string m_name;
};
