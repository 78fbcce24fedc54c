#pragma once
// "Detalhes da Distribuição Financeira": the trip-expense line of the
// mapping screen's cost distribution. It edits the line the screen has just
// inserted (value, trip, vehicle asset, account, cost object, quantity and
// the two trip flags) and copies account, cost object and value into the
// line's distribution columns on saving; the screen posts the line.
#include "inbound/xmlimport/C_Distribuicao_Viagem.h"

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3 : public TF_Distribuicao_Viagem {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3, TF_Distribuicao_Viagem)
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3(rtl::TComponent* AOwner);

    void FormShow(rtl::TObject* Sender);
    void dbeIdViagemKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit3Exit(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void SugereObjetoCustoEquipamento() { PreencheObjetoCustoEquipamento(); }

protected:
    db::TDataSet& Linha() override;
    double Empresa() override;
    // The proposal waits for the line's accounting account.
    double ContaDaLinha() override;
    void ContaAceita(const db::TDataSet& conta) override;
    rtl::Variant PesquisaViagem(const std::string& sql) override;
};
