#pragma once
// The reason a point of sale (KORVA_PDV.PDV as PDV) is in contingency: the
// one it stored, else the one the system gives an offline entry it made by
// itself.
#define MOTIVO_CONTINGENCIA_PDV \
    "NVL(PDV.CONTINGENCIA_MOTIVO, 'Contingência OFFLINE configurada automaticamente pelo sistema')"
