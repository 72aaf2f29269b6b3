/*
 * Marks its object on waking to outlive scene loads.
 */
#include "ui/DonDestroi.h"

#include "engine/core/GameObject.h"

void DonDestroi::Awake() { engine::GameObject::DontDestroyOnLoad(&gameObject()); }
