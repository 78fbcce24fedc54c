// The mapping screen driven without a user: the cargo-system screen posts its
// CT-e through these, never showing the screen.
#include <string>

#include "foundation/NumEdit.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "vcl/cxControls.h"

// Puts the caller's values into the form's own edits and members, then calls the handlers that a
// user's actions would run, so the interactive rules apply here too. The automatic-import switch
// lives in U_Nota_Entrada_Flags, outside the form, and nothing here resets it: whoever turns it on
// must turn it off. The accounting values are merely stored for later use.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineImportacaoAutomatica(bool Ligada) {
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = Ligada;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaFormShow() { FormShow(this); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineDatas(rtl::TDateTime Emissao, rtl::TDateTime Entrada) {
    edt_DataEmi->SetDate(Emissao);
    edt_Data->SetDate(Entrada);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineCategoriaEntrada(const std::string& Categoria) {
    edt_CategoriaEntrada->SetText(Categoria);
    // Setting the text by code does not leave the edit, so its exit handler is called by hand.
    edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineContabilMultiCte(double Conta, double ObjetoCusto,
                                                                    const std::string& DescricaoConta,
                                                                    const std::string& DescricaoObjeto) {
    MultiCte_CONTA = Conta;
    MultiCte_OBJETO_CUSTO = ObjetoCusto;
    MultiCte_DESCR_CONTA_CONTABIL_MC = DescricaoConta;
    MultiCte_DESCR_OBJETO_CUSTO_MC = DescricaoObjeto;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Grava() { B_GravaClick(B_Grava); }
