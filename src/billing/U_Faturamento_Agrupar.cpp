// The billing tab's grouping of billed and authorised loading lists and its
// viewer of one loading list's orders.
#include <string>
#include <vector>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Agrupar_Romaneios.h"
#include "billing/U_Faturamento_Detalhe.h"
#include "billing/detail/Marcados.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/cxGrid.h"

namespace {

using billing_detail::RomaneiosMarcados;

std::string Texto(db::TDataSet* ds, const char* campo) { return ds->FieldByName(campo).AsString(); }

}  // namespace

void TF_Faturamento::b_AgruparClick(rtl::TObject*) {
    if (ContaRomaneiosMarcados() == 0) {
        vcl::MessageDlg("Selecione um romaneio para continuar.", vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    // A search re-opens Q_Romaneio and clears every mark: off from the
    // question to the end of the grouping, back however it ends.
    Timer1->SetEnabled(false);
    rtl::TFinally religa([this] { LigaTimer(); });
    if (vcl::MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
        return;
    U_KORVA::LimpaClausulaIn(14);
    Q_AgruparRomaneios->Close();
    Q_AgruparRomaneios->CreateDataSet();

    struct Regra {
        const char* Campo;
        const char* Aviso;
    };
    static const Regra iguais[] = {
        {"DATA_ROMANEIO", "Para continuar todos os romaneios selecionados devem ser da mesma \"Data\"."},
        {"DATA_FATURAMENTO", "Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\"."},
        {"PLACA_VEICULO", "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."},
        {"CODIGO_VEICULO", "Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\"."},
        {"SEQUENCIAL_TRANSPORTADORA",
         "Para continuar todos os romaneios selecionados devem ser a mesma \"Transportadora\"."},
        {"CODIGO_MOTORISTA", "Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\"."},
    };
    auto recusa = [](const char* aviso) {
        vcl::MessageDlg(aviso, vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    };
    std::vector<std::string> referencia;
    for (double numero : RomaneiosMarcados(cxGrid1DBTableView1, cxRomaneio, cxGrid1DBTableView1SEQUENCIAL_ROMANEIO)) {
        if (!Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(numero))) continue;
        if (referencia.empty())
            for (const Regra& r : iguais) referencia.push_back(Texto(Q_Romaneio, r.Campo));
        for (size_t i = 0; i < std::size(iguais); ++i)
            if (Texto(Q_Romaneio, iguais[i].Campo) != referencia[i]) recusa(iguais[i].Aviso);
        if (Texto(Q_Romaneio, "TIPO_ROMANEIO") != "I")
            recusa("Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\".");
        if (!rtl::Trim(Texto(Q_Romaneio, "ID_MDFE")).empty())
            recusa("Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado.");
        if (!rtl::Trim(Texto(Q_Romaneio, "SEQUENCIAL_ROMANEIO_MESTRE")).empty())
            recusa("Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\".");
        if (rtl::Trim(Texto(Q_Romaneio, "RM")) == "1")
            recusa("Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\".");
        U_KORVA::InsereClausulaIn(14, rtl::Variant(numero));
        Q_AgruparRomaneios->Append();
        for (int i = 0; i < Q_AgruparRomaneios->FieldCount(); ++i) {
            db::TField& destino = Q_AgruparRomaneios->Fields(i);
            if (db::TField* origem = Q_Romaneio->FindField(destino.FieldName())) destino.SetValue(origem->Value());
        }
        Q_AgruparRomaneios->Post();
    }

    {
        rtl::TFreeOnExit<TF_Faturamento_Agrupar_Romaneios> tela(
            vcl::CreateForm<TF_Faturamento_Agrupar_Romaneios>(this, F_Faturamento_Agrupar_Romaneios));
        tela->ShowModal();
    }
    RecarregaRomaneios(0);
}

void TF_Faturamento::b_PedidosClick(rtl::TObject*) {
    const int marcados = ContaRomaneiosMarcados();
    if (marcados == 0) {
        vcl::MessageDlg("Não foi selecionado um romaneio para exibir os pedidos.", vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    if (marcados > 1) {
        vcl::MessageDlg("É permitido selecionar apenas 1 romaneio para exibir os pedidos .", vcl::mtWarning,
                        {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    Timer1->SetEnabled(false);
    const std::vector<double> numeros =
        RomaneiosMarcados(cxGrid1DBTableView1, cxRomaneio, cxGrid1DBTableView1SEQUENCIAL_ROMANEIO);
    const double numero = numeros.empty() ? 0 : numeros.back();
    {
        rtl::TFreeOnExit<TF_Faturamento_Detalhe> tela(vcl::CreateForm<TF_Faturamento_Detalhe>(this, F_Faturamento_Detalhe));
        tela->Q_Pedido->Close();
        tela->Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(numero);
        tela->Q_Pedido->Open();
        tela->ShowModal();
    }
    LigaTimer();
}
