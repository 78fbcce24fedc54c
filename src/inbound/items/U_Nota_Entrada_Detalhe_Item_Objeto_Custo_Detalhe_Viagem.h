#pragma once
// "Detalhes da Distribuição Financeira" of an inbound item whose category
// works with trip expenses: one line of the item's distribution naming a
// trip, a vehicle of it, an account with fleet cost and the trip's
// deductions. Opened to add a line or, read-only, to show one.
#include "inbound/xmlimport/C_Distribuicao_Viagem.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem : public TF_Distribuicao_Viagem {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem, TF_Distribuicao_Viagem)
public:
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem(rtl::TComponent* AOwner,
                                                             TF_Nota_Entrada_Detalhe_Item_Novo* item);

    // Show the line read-only; the item screen sets it before each opening.
    bool ModoConsulta = false;
    int plano_contas_unificado = 0;
    db::TQuery* Q_ContaContabil = nullptr;

    void FormShow(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void Atualiza_Valores();
    // Storing a line refreshes the totals, so that the next line proposes
    // what remains.
    void Grava() override;
    // The account's accounting data and, from it, the cost object's state,
    // as the cost-object dialog reads them.
    void verifica_conta_contabil(double codigo_empenho);

protected:
    db::TDataSet& Linha() override;
    double Empresa() override;

private:
    TF_Nota_Entrada_Detalhe_Item_Novo* item_;
};

extern TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem* F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem;
