// Expressions the geometry and the object sources evaluate without knowing
// the script language: a context evaluates one expression text at given
// inputs, a factory makes fresh contexts of one text. The script library
// provides both over its evaluator.
#pragma once

#include "core/autoobject.h"

class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // The value at inputs x and y; false when the expression fails.
    virtual bool evaluate(double x, double y, double& out) = 0;
    // The value at inputs x, y, z and time; false when the expression fails
    // (always, for a context that knows only two inputs).
    virtual bool evaluate(double x, double y, double z, double time, double& out)
    {
        (void)x, (void)y, (void)z, (void)time, (void)out;
        return false;
    }
};

// Makes contexts of one expression text. Counted: a shape that evaluates the
// expression while rendering keeps its factory alive through its group.
class ExpressionFactory : public autoobject {
public:
    // A fresh context that its caller deletes; null when memory runs out.
    // Called from many render threads at once: each context is independent
    // of every other, the factory is only read.
    virtual ExpressionContext* newContext() const = 0;
};
