#include "sales/U_DigitacaoPedidoMover.h"

#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_DigitacaoPedidoMover* F_DigitacaoPedidoMover = nullptr;

namespace pedido_mover {

// The order list's current order.
db::TQuery& Pedido() { return *F_DigitacaoPedido->MainTable; }
std::string Texto(const char* campo) { return Pedido().FieldByName(campo).AsString(); }

// One statement of the undo, on the list's connection, without a commit.
void ExecutaDesfazer(std::initializer_list<const char*> linhas, const char* campo) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
    if (campo) q.ParamByName("CODIGO_EMPRESA").SetValue(Pedido().FieldByName(campo).Value());
    q.ExecSQL();
}

}  // namespace pedido_mover

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoMover");
    SetCaption("Mover Pedido");
    Position = poScreenCenter;
    ClientWidth = 460;
    ClientHeight = 250;
    ClearOnFree(F_DigitacaoPedidoMover);

    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Size(8, 26);
    ToolButton1->Style = tbsSeparator;
    B_Confirmar = Make<TSpeedButton>(this, ToolBar1, "B_Confirmar").Caption("&Confirmar").Hint("Confirmar")
                      .ShowHint(true).Size(75, 26);

    gbPedidoOrigem = Make<TGroupBox>(this, this, "gbPedidoOrigem").Caption("Pedido Origem").Bounds(8, 44, 444, 150);
    const char* rotulos[] = {"Empresa", "Pedido", "Agente", "Cliente", "Categoria", "Total Pedido"};
    TLabel** valores[] = {&lblEmpresa, &lblPedido, &lblAgente, &lblCliente, &lblCategoria, &lblTotalPedido};
    const char* nomes[] = {"lblEmpresa", "lblPedido", "lblAgente", "lblCliente", "lblCategoria", "lblTotalPedido"};
    for (int i = 0; i < 6; ++i) {
        Make<TLabel>(this, gbPedidoOrigem, std::string("lblTitulo") + nomes[i] + "").Caption(rotulos[i]).Pos(10, 20 + 21 * i);
        *valores[i] = Make<TLabel>(this, gbPedidoOrigem, nomes[i]).Caption("").Pos(90, 20 + 21 * i).FontStyle({fsBold});
    }
    lblEmpresaDestino = Make<TLabel>(this, this, "lblEmpresaDestino").Caption("Empresa Destino").Pos(8, 202);
    Q_Empresa = Make<db::TQuery>(this, "Q_Empresa").With([](db::TQuery& q) {
        q.SetDatabaseName("Data_Base");
        for (const char* l : {"SELECT E.CODIGO_EMPRESA,",
                              "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL",
                              "  FROM KORVA_FIS.EMPRESA E",
                              " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)",
                              "   AND E.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM",
                              " ORDER BY 2"})
            q.SQL().Add(l);
        q.ParamByName("CODIGO_EMPRESA_ORIGEM").DataType = db::ftFloat;
    });
    DS_Empresa = Make<db::TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
    ComboEmpresa = Make<TDBLookupComboBox>(this, this, "ComboEmpresa").Bounds(8, 218, 300, 21);
    ComboEmpresa->SetListSource(DS_Empresa);
    ComboEmpresa->KeyField = "CODIGO_EMPRESA";
    ComboEmpresa->ListField = "RAZAO_SOCIAL";
    ComboEmpresa->DropDownRows = 5;

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoMover::FormShow);
    B_Confirmar->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoMover::B_ConfirmarClick);
}

void TF_DigitacaoPedidoMover::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    int esquerda = 0;
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(ToolButton1), static_cast<vcl::TControl*>(B_Confirmar),
                             static_cast<vcl::TControl*>(B_Sair)}) {
        c->Left = esquerda;
        esquerda += c->Width;
    }
    exibeDadosPedidoOrigem();
    Q_Empresa->Close();
    Q_Empresa->ParamByName("CODIGO_EMPRESA_ORIGEM").SetValue(pedido_mover::Pedido().FieldByName("CODIGO_EMPRESA").Value());
    Q_Empresa->Open();
    const db::TField& movido = pedido_mover::Pedido().FieldByName("CODIGO_EMPRESA_MOVIDO");
    if (vDesfazer && !movido.IsNull()) {
        ComboEmpresa->SetKeyValue(movido.Value());
        ComboEmpresa->SetEnabled(false);
    } else {
        ComboEmpresa->SetKeyValue(Q_Empresa->IsEmpty() ? rtl::Variant() : Q_Empresa->FieldByName("CODIGO_EMPRESA").Value());
        ComboEmpresa->SetEnabled(true);
    }
}

void TF_DigitacaoPedidoMover::exibeDadosPedidoOrigem() {
    using pedido_mover::Texto;
    db::TQuery* empresas = F_DigitacaoPedido->Q_Empresa;
    lblEmpresa->SetCaption(Texto("CODIGO_EMPRESA") + " - " +
                           (empresas->Active() && !empresas->IsEmpty() ? empresas->FieldByName("RAZAO_SOCIAL").AsString()
                                                                       : std::string()));
    lblPedido->SetCaption(Texto("NUMERO_PEDIDO"));
    lblAgente->SetCaption(Texto("CODIGO_ENTIDADE_REPRESENTANTE") + " - " + Texto("NOME_FANTASIA_REPRESENTANTE"));
    lblCliente->SetCaption(Texto("CODIGO_ENTIDADE_CLIENTE") + " - " + Texto("NOME_FANTASIA_CLIENTE"));
    lblCategoria->SetCaption(Texto("SEQUENCIAL_CATEGORIA_PEDIDO") + " - " + Texto("DESCRICAO_CATEGORIA"));
    lblTotalPedido->SetCaption(Texto("VALOR_TOTAL_GRID"));
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick(rtl::TObject*) {
    using pedido_mover::Texto;
    db::TQuery& pedido = pedido_mover::Pedido();
    const std::string destino = rtl::VarToStr(ComboEmpresa->KeyValue());
    if (!vDesfazer) {
        if (vcl::MessageDlg("O Pedido " + Texto("NUMERO_PEDIDO") + " será cancelado na Empresa " +
                                Texto("CODIGO_EMPRESA") + " e será movido para a Empresa " + destino +
                                ". Confirma a operação?",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
            return;
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        for (const char* l : {" BEGIN ", "   KORVA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, "
                                         ":CODIGO_EMPRESA_DESTINO); ",
                              "   COMMIT;  ", " END;       "})
            q.SQL().Add(l);
        q.ParamByName("SEQUENCIAL_PEDIDO_ORIGEM").SetValue(pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
        q.ParamByName("CODIGO_EMPRESA_DESTINO").SetValue(ComboEmpresa->KeyValue());
        q.ExecSQL();
        Close();
        return;
    }

    if (vcl::MessageDlg("O Pedido " + Texto("NUMERO_PEDIDO") + " será excluído na Empresa " + Texto("CODIGO_EMPRESA") +
                            " e será reativado para a Empresa " + destino + ". Confirma a operação?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
        return;
    const db::TField& romaneio = pedido.FieldByName("SEQUENCIAL_ROMANEIO");
    if (!romaneio.IsNull() && romaneio.AsFloat() > 0) {
        vcl::MessageDlg("Atenção! O pedido " + Texto("NUMERO_PEDIDO") + " está adicionado ao Romaneio " +
                            Texto("SEQUENCIAL_ROMANEIO") +
                            ". Para que seja possível desfazer a transferência de empresa, remova o pedido da carga.",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    db::TDatabase* banco = pedido.Database();
    try {
        if (!banco->InTransaction()) banco->StartTransaction();
        pedido_mover::ExecutaDesfazer({" BEGIN ", " DELETE FROM KORVA_VEN.ITEM_PEDIDO            ",
                                       "  WHERE SEQUENCIAL_PEDIDO =:SEQUENCIAL_PEDIDO;", " END; "},
                                      nullptr);
        pedido_mover::ExecutaDesfazer({" BEGIN ", " DELETE FROM KORVA_VEN.PEDIDO_INTEGRACAO      ",
                                       "  WHERE SEQUENCIAL_PEDIDO =:SEQUENCIAL_PEDIDO;", " END; "},
                                      nullptr);
        // Only the moved copy of this company: never the source order that
        // shares its number.
        pedido_mover::ExecutaDesfazer({" BEGIN ", " DELETE FROM KORVA_VEN.PEDIDO                 ",
                                       "  WHERE SEQUENCIAL_PEDIDO =:SEQUENCIAL_PEDIDO ",
                                       "    AND CODIGO_EMPRESA =:CODIGO_EMPRESA;      ", " END; "},
                                      "CODIGO_EMPRESA");
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        for (const char* l : {" UPDATE KORVA_VEN.PEDIDO ", "    SET SITUACAO = :SITUACAO, ",
                              "        DATA_CANCELAMENTO = NULL, ", "        SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL ",
                              "  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ", "    AND NUMERO_PEDIDO = :NUMERO_PEDIDO "})
            q.SQL().Add(l);
        q.ParamByName("SITUACAO").SetValue(pedido.FieldByName("SITUACAO_MOVIDO").Value());
        q.ParamByName("CODIGO_EMPRESA").SetValue(pedido.FieldByName("CODIGO_EMPRESA_MOVIDO").Value());
        q.ParamByName("NUMERO_PEDIDO").SetAsString(Texto("NUMERO_PEDIDO"));
        q.ExecSQL();
        Close();
        banco->Commit();
    } catch (const std::exception& e) {
        if (banco->InTransaction()) banco->Rollback();
        vcl::MessageDlg(e.what(), vcl::mtError, {vcl::mbOK}, 0);
    }
}
