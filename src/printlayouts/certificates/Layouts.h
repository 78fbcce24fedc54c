#pragma once
// The customers' certificate and guide layouts, one unit each (the file of
// the unit's name): the routine the dialog calls through the module's
// export of the same customer, with a reference to the dialog's global.
#include "printlayouts/certificates/LayoutCompacto.h"
#include "printlayouts/certificates/LayoutDuplo.h"

using TF_Certificado = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// ---- compact layouts: items, slices or padded chunks, a block per page -------
namespace U_Impressao_Certificado_Avulso_Osmira {
void ImpressaoCertificadoAvulsoOsmira(TF_Certificado** f);
}
namespace U_impressaoGuiaTransitoAvulsoTelvan {
void ImpressaoGuiaTransitoAvulsoTelvan(TF_Certificado** f);
}
namespace U_impressaoGuiaTransitoAvulsoTelvanMorvith {
void ImpressaoGuiaTransitoAvulsoTelvanMorvith(TF_Certificado** f);
}
namespace U_Impressao_Guia_Transito_Avulso_Halvic {
void ImpressaoGuiaTransitoAvulsoHalvic(TF_Certificado** f);
}
namespace U_ImpressaoCertificadoAvulsoPinthar {
void ImpressaoCertificadoAvulsoPinthar(TF_Certificado** f);
}
namespace U_ImpressaoGuiaTransitoAvulsoPinthar {
void ImpressaoGuiaTransitoAvulsoPinthar(TF_Certificado** f);
}
namespace U_ImpressaoCertificadoAvulsoXendra {
void ImpressaoCertificadoAvulsoXendra(TF_Certificado** f);
}
namespace U_ImpressaoGuiaTransitoAvulsoXendra {
void ImpressaoGuiaTransitoAvulsoXendra(TF_Certificado** f);
}
namespace U_ImpressaoCertificadoAvulsoCalvera {
void ImpressaoCertificadoAvulsoCalvera(TF_Certificado** f);
}
namespace U_ImpressaoGuiaTransitoAvulsoCalvera {
void ImpressaoGuiaTransitoAvulsoCalvera(TF_Certificado** f);
}
namespace U_ImpressaoCertificadoAvulsoTrusmel {
void ImpressaoCertificadoAvulsoTrusmel(TF_Certificado** f);
}
namespace U_ImpressaoGuiaTransitoAvulsoTrusmel {
void ImpressaoGuiaTransitoAvulsoTrusmel(TF_Certificado** f);
}
namespace U_ImpressaoCertificadoAvulsoPelvano {
void ImpressaoCertificadoAvulsoPelvano(TF_Certificado** f);
}
namespace U_ImpressaoGuiaTransitoAvulsoPelvano {
void ImpressaoGuiaTransitoAvulsoPelvano(TF_Certificado** f);
}
namespace U_Impressao_Certificado_Avulso_Parvel {
void ImpressaoCertificadoAvulsoParvel(TF_Certificado** f);
}

// ---- single-layout certificates and guide, blocks written inline -------------
namespace U_Impressao_Certificado_Avulso_Nemtra {
void ImpressaoCertificadoAvulsoNemtra(TF_Certificado** f);
// The plant's page, sender rule and totals block, which its Corvane
// certificate and its guide share.
const LayoutCompacto::TRotina& Rotina();
}
namespace U_Impressao_Certificado_Avulso_NemtraNorte {
void ImpressaoCertificadoAvulsoNemtraNorte(TF_Certificado** f);
}
namespace U_Impressao_Certificado_Avulso_Corvane {
void ImpressaoCertificadoAvulsoCorvane(TF_Certificado** f);
}
namespace U_Impressao_Certificado_Avulso_Mirvak {
void ImpressaoCertificadoAvulsoMirvak(TF_Certificado** f);
}
namespace U_Impressao_Guia_Transito_Avulso_Nemtra {
void ImpressaoGuiaTransitoAvulsoNemtra(TF_Certificado** f);
}

// ---- two-layout certificates and guides (edible and inedible pages) ----------
namespace U_Impressao_Certificado_Avulso_Vantor {
void ImpressaoCertificadoAvulsoVantor(TF_Certificado** f);
// Its edible page, on which the Vantor Ravost certificate and guide print,
// and the places of its two blocks.
extern const LayoutDuplo::TPagina kComestivel;
extern const LayoutDuplo::TPosicoes kBlocoComestivel;
extern const LayoutDuplo::TPosicoes kBlocoNaoComestivel;
}
namespace U_Impressao_Certificado_Avulso_Quarel {
void ImpressaoCertificadoAvulsoQuarel(TF_Certificado** f);
}
namespace U_Impressao_Certificado_Avulso_VantorTrondel {
void ImpressaoCertificadoAvulsoVantorTrondel(TF_Certificado** f);
extern const LayoutDuplo::TPosicoes kBloco;  // its block's places, which its guide moves
}
namespace U_Impressao_Certificado_Avulso_VantorBexlun {
void ImpressaoCertificadoAvulsoVantorBexlun(TF_Certificado** f);
}
namespace U_Impressao_Certificado_Avulso_VantorRavost {
void ImpressaoCertificadoAvulsoVantorRavost(TF_Certificado** f);
}
namespace U_Impressao_Guia_Transito_Avulso_Vantor {
void ImpressaoGuiaTransitoAvulsoVantor(TF_Certificado** f);
}
namespace U_Impressao_Guia_Transito_Avulso_VantorTrondel {
void ImpressaoGuiaTransitoAvulsoVantorTrondel(TF_Certificado** f);
}
namespace U_Impressao_Guia_Transito_Avulso_VantorRavost {
void ImpressaoGuiaTransitoAvulsoVantorRavost(TF_Certificado** f);
}
namespace U_Impressao_Guia_Transito_Avulso_Pardune {
void ImpressaoGuiaTransitoAvulsoPardune(TF_Certificado** f);
}
namespace U_Impressao_Guia_Transito_Avulso_Ravost {
void ImpressaoGuiaTransitoAvulsoRavost(TF_Certificado** f);
}
