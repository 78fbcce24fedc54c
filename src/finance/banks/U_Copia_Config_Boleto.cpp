#include "finance/banks/U_Copia_Config_Boleto.h"

#include <string>

#include "db/Database.h"
#include "db/Query.h"
#include "finance/banks/U_Banco.h"
#include "finance/banks/detail/Cadastro.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace banks_detail;

TF_Copia_Config_Boleto* F_Copia_Config_Boleto = nullptr;

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Copia_Config_Boleto");
    SetCaption("Copiar Configuração do Boleto de um Banco para Outro");
    Width = 480;
    Height = 200;
    ClearOnFree(F_Copia_Config_Boleto);
    Make<TLabel>(this, this, "lblBancoOrigem").Caption("Banco Origem").Pos(12, 48);
    L_BancoOrigem = Make<TLabel>(this, this, "L_BancoOrigem").Pos(110, 48);
    Make<TLabel>(this, this, "lblTipoCodBar").Caption("Tipo CodBar").Pos(12, 72);
    L_TipoCodBarOrigem = Make<TLabel>(this, this, "L_TipoCodBarOrigem").Pos(110, 72);
    Make<TLabel>(this, this, "lblBancoDestino").Caption("Banco Destino").Pos(12, 100);
    edtBanco = Make<TNumEdit>(this, this, "edtBanco").Bounds(110, 96, 60, 21).TabStop(true);
    edtBanco->SetDecimals(0);
    b_banco = Make<TSpeedButton>(this, this, "b_banco").Caption("...").Bounds(172, 96, 22, 21);
    L_NomeBancoDestino = Make<TLabel>(this, this, "L_NomeBancoDestino").Pos(200, 100);

    Q_ExecCopia = Linhas(
        Make<db::TQuery>(this, "Q_ExecCopia"),
        {"DECLARE /*PRG #3564*/", "  v_id_tipo_codbar NUMBER;", "BEGIN",
         "  FOR t IN (SELECT descricao FROM korva_fin.tipo_codbar WHERE id_tipo_codbar = :id_tipo_codbar_origem) LOOP",
         "    SELECT korva_fin.sq_tipo_codbar.NEXTVAL INTO v_id_tipo_codbar FROM dual;",
         "    INSERT INTO korva_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao)",
         "    VALUES (v_id_tipo_codbar, :Codigo_Banco_Destino, t.descricao);",
         "    FOR c IN (SELECT ordem, descricao, nome_campo, posicao, tamanho, tipo",
         "                FROM korva_fin.config_boleto WHERE id_tipo_codbar = :id_tipo_codbar_origem) LOOP",
         "      INSERT INTO korva_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem,",
         "                                          descricao, nome_campo, posicao, tamanho, tipo)",
         "      VALUES (korva_fin.sq_config_boleto.NEXTVAL, v_id_tipo_codbar, :Codigo_Banco_Destino, c.ordem,",
         "              c.descricao, c.nome_campo, c.posicao, c.tamanho, c.tipo);", "    END LOOP;", "  END LOOP;",
         "END;"});

    b_banco->OnClick = rtl::Bind(this, &TF_Copia_Config_Boleto::b_bancoClick);
    edtBanco->OnExit = rtl::Bind(this, &TF_Copia_Config_Boleto::edtBancoExit);
    edtBanco->OnKeyDown = rtl::Bind(this, &TF_Copia_Config_Boleto::edtBancoKeyDown);
    B_OK->OnClick = rtl::Bind(this, &TF_Copia_Config_Boleto::B_OKClick);
}

void TF_Copia_Config_Boleto::b_bancoClick(rtl::TObject*) {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().Clear();
    F_PesquisaGlobal->Query->SQL().Add("SELECT /*PRG #3564*/ Nome \"Nome\", codigo_banco \"Código\"");
    F_PesquisaGlobal->Query->SQL().Add("  FROM KORVA_FIN.Banco");
    F_PesquisaGlobal->Query->SQL().Add(" WHERE nome like :wordsearch");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNull()) return;
    edtBanco->SetValue(codigo.AsFloat());
    edtBancoExit(edtBanco);
}

void TF_Copia_Config_Boleto::edtBancoExit(rtl::TObject*) {
    const double codigo = double(edtBanco->Value());
    if (codigo == 0) {
        L_NomeBancoDestino->SetCaption("");
        return;
    }
    L_NomeBancoDestino->SetCaption(
        U_KORVA::RetornaCampo("KORVA_FIN.Banco", "Nome", "codigo_banco", "", rtl::Variant(codigo)).AsString());
}

void TF_Copia_Config_Boleto::edtBancoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) { F3Clica(Key, b_banco); }

void TF_Copia_Config_Boleto::B_OKClick(rtl::TObject* Sender) {
    const double destino = double(edtBanco->Value());
    if (U_KORVA::RetornaCampo("KORVA_FIN.Banco", "CODIGO_BANCO", "CODIGO_BANCO", "", rtl::Variant(destino)).IsNull()) {
        Advertencia("Banco Destino informado (" + edtBanco->Text() + ") não encontrado !" + "\r" +
                    "Informe um Banco válido!");
        if (edtBanco->CanFocus()) edtBanco->SetFocus();
        return;
    }
    db::TDatabase* base = F_Banco->Q_Banco->Database();
    if (!base->InTransaction()) base->StartTransaction();
    try {
        Q_ExecCopia->ParamByName("id_tipo_codbar_origem").SetAsFloat(idTipoCodBarOrigem);
        Q_ExecCopia->ParamByName("Codigo_Banco_Destino").SetAsFloat(destino);
        Q_ExecCopia->ExecSQL();
    } catch (const rtl::Exception& e) {
        Advertencia(std::string("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + e.Message());
        base->Rollback();
    }
    if (base->InTransaction()) base->Commit();
    TFilter::B_OKClick(Sender);
}
