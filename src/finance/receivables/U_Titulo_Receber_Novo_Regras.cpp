// The posting rules of a receivable title: the defaults of a new row, the
// origin locks of a changed one, the checks and derived values before a row
// is posted and the follow-up writes after it. Every save of a title, from
// any screen, passes here.
#include <cmath>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

// Origin items of the detail's radio group.
constexpr int kDiversos = 0, kPrevisoes = 1, kFaturamento = 2, kContrato = 3, kAdiantamento = 4;

bool SemTexto(const db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()).empty(); }

bool Configurado(const char* campo) {
    return U_KORVA::Nvl(U_KORVA::RetornaConfiguracao(campo), 0).AsFloat() == 1;
}

// A screen of another room is open while its form exists.
vcl::TCustomForm* Aberta(const char* nome) { return vcl::Screen->FindForm(nome); }

[[noreturn]] void Recusa(const std::string& msg, vcl::TMsgDlgType tipo) {
    vcl::MessageDlg(msg, tipo, vcl::TMsgDlgButtons{vcl::mbOK});
    rtl::Abort();
}

// One row of a statement with parameters bound in order :P0, :P1, ...
struct Linha {
    db::TQuery q{nullptr};
    Linha(std::initializer_list<const char*> linhas, std::initializer_list<rtl::Variant> valores) {
        q.SetDatabaseName("Data_Base");
        for (const char* l : linhas) q.SQL().Add(l);
        int i = 0;
        for (const rtl::Variant& v : valores) q.ParamByName("P" + std::to_string(i++)).SetValue(v);
        q.Open();
    }
    bool Vazia() const { return q.IsEmpty(); }
    rtl::Variant operator[](const char* campo) { return q.FieldByName(campo).Value(); }
    double Numero(const char* campo) { return U_KORVA::Nvl(q.FieldByName(campo).Value(), 0).AsFloat(); }
};

// Applies the title's pending change at once and marks it stored, inside
// the caller's transaction.
void GravaPendentes(db::TDataSet& DataSet) {
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}

}  // namespace

// ---- defaults of a new row ---------------------------------------------------------------

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(db::TDataSet& DataSet) {
    marcaInicioEdicao = DataSet.FieldByName("check").Value();
    DataSet.FieldByName("CHAVE").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_RECEBER"));
    const double empresa = EmpresaSelecionada() != 0 ? EmpresaSelecionada() : U_KORVA::RetornaEmpresa().AsFloat();
    DataSet.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    DataSet.FieldByName("CODIGO_EMPRESA_LOCAL").SetAsFloat(empresa);
    if (!Aberta("F_Nota_Faturada") && F_Titulo_Receber_Novo_Detalhe)
        F_Titulo_Receber_Novo_Detalhe->DBEdit11Exit(F_Titulo_Receber_Novo_Detalhe->DBEdit11);
    DataSet.FieldByName("ORIGEM").SetAsString("D");
    DataSet.FieldByName("MANUAL").SetAsInteger(1);
    DataSet.FieldByName("SITUACAO_APROVACAO").SetAsString("P");
    DataSet.FieldByName("DESCRICAO_SITUACAO_APROVACAO").SetAsString("Pendente");
    DataSet.FieldByName("CODIGO_INDICE")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.EMPRESA", "CODIGO_INDICE", "CODIGO_EMPRESA", "", empresa));
    DataSet.FieldByName("DATA_EMISSAO").SetAsDateTime(rtl::Date());
    {
        Linha e({"SELECT /*PRG #4049*/ E.CODIGO_ESPECIE, E.DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO E",
                    " WHERE E.CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM KORVA_FIN.ESPECIE_TITULO)"},
                   {});
        if (!e.Vazia()) {
            DataSet.FieldByName("CODIGO_ESPECIE").SetValue(e["CODIGO_ESPECIE"]);
            DataSet.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(e["DESCRICAO"]);
        }
    }
    DataSet.FieldByName("VALOR_FECHAMENTO_CAMBIO").SetAsFloat(0);
    Linha cifra({"SELECT /*PRG #4049*/ I.CIFRA FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA C",
                    " WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL"},
                   {});
    if (!cifra.Vazia()) DataSet.FieldByName("CIFRA_MOEDA_NACIONAL").SetValue(cifra["CIFRA"]);
    DataSet.FieldByName("NUMERO_TITULO_BANCO").SetAsString(".");
}

// ---- origin locks while a row is changed --------------------------------------------------

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit(db::TDataSet& DataSet) {
    marcaInicioEdicao = DataSet.FieldByName("check").Value();
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) return;
    vcl::TDBRadioGroup* origem = d->DedureDBRadioGroup1;
    const int conversao = origem->Items.Count() - 1;
    for (int i : {kFaturamento, kContrato, kAdiantamento, conversao}) origem->SetItemEnabled(i, false);
    if (d->Visible() && DataSet.FieldByName("ORIGEM").AsString() == "F") {
        origem->SetItemEnabled(kDiversos, false);
        origem->SetItemEnabled(kPrevisoes, false);
        // "Mensalidades" stands before "Conversão" when the academic module is on.
        if (Configurado("utiliza_academico")) origem->SetItemEnabled(conversao - 1, false);
    }
}

// ---- checks and derived values before a row is posted ------------------------------------

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(db::TDataSet& DataSet) {
    // A change of the selection column only marks the row for a slip run. The
    // mark is compared with the one this edit began with: an earlier tick
    // stays in the cache's original and must not exempt a later change.
    db::TField& marca = DataSet.FieldByName("check");
    if ((!marca.IsNull() && marca.Value() != marcaInicioEdicao) || vSelecao) return;
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    const bool inserindo = DataSet.State() == db::dsInsert;
    const std::string origem = DataSet.FieldByName("ORIGEM").AsString();

    if (inserindo) DataSet.FieldByName("MANUAL").SetAsInteger(origem == "D" ? 1 : 0);
    DataSet.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "",
                                        DataSet.FieldByName("CODIGO_ESPECIE").Value()));
    d->Q_Parametro->Close();
    d->Q_Parametro->ParamByName("codigo_empresa").SetValue(DataSet.FieldByName("CODIGO_EMPRESA").Value());
    d->Q_Parametro->Open();

    if (inserindo && !Aberta("F_Faturamento_Nota_Saida") && origem == "F")
        Recusa("Não é possível incluir títulos com a Origem Faturamento!", vcl::mtInformation);

    const bool temCliente = !SemTexto(DataSet.FieldByName("CODIGO_CLIENTE"));
    DataSet.FieldByName("DESCRICAO_TITULO")
        .SetValue(temCliente ? U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "",
                                                     DataSet.FieldByName("CODIGO_CLIENTE").Value())
                             : U_KORVA::RetornaCampo("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "",
                                                     DataSet.FieldByName("CODIGO_EMPENHO").Value()));

    {
        Linha g({"SELECT /*PRG #4049*/ G.TIPO FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G",
                    " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND E.CODIGO_EMPENHO = :P0"},
                   {DataSet.FieldByName("CODIGO_EMPENHO").Value()});
        const std::string tipo = g.Vazia() ? "" : rtl::VarToStr(g["TIPO"]);
        if (tipo != "R" && tipo != "I")
            Recusa(d->plano_contas_unificado == 1
                       ? "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
                       : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !",
                   vcl::mtError);
    }

    ValidaContaContabil(DataSet);

    DataSet.FieldByName("TIPO_COBRANCA")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", "",
                                        DataSet.FieldByName("ID_ESPECIE_COBRANCA").Value()));
    d->ValidaContaCorrente();
    d->Panel8->SetVisible(!DataSet.FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull());

    ValidaAdiantamento(DataSet);
    ValidaEntidades(DataSet);

    if (habilitarDataEmissao(&DataSet) && !ValidaDataEmissao(&DataSet)) rtl::Abort();

    if (origem != "F") {
        db::TField& usuario = DataSet.FieldByName("USUARIO_APROVA");
        db::TField& data = DataSet.FieldByName("DATA_APROVA");
        if (SemTexto(usuario) && !SemTexto(DataSet.FieldByName("USUARIO_CRIACAO")))
            usuario.SetValue(DataSet.FieldByName("USUARIO_CRIACAO").Value());
        if (data.IsNull() && !DataSet.FieldByName("DATA_CRIACAO").IsNull())
            data.SetValue(DataSet.FieldByName("DATA_CRIACAO").Value());
    }
}

void TF_Titulo_Receber_Novo::ValidaContaContabil(db::TDataSet& DataSet) {
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    const bool inserindo = DataSet.State() == db::dsInsert;
    const bool objetoObrigatorio =
        inserindo && !d->Q_Parametro->IsEmpty() &&
        U_KORVA::Nvl(d->Q_Parametro->FieldByName("OBRIGATORIO_OBJETO_CUSTO").Value(), 0).AsFloat() == 1;
    db::TField& objeto = DataSet.FieldByName("CODIGO_OBJETO_CUSTO");
    if (d->plano_contas_unificado != 1) {
        if (objetoObrigatorio && SemTexto(objeto)) {
            vcl::ShowMessage("Objeto de Custo Obrigatório");
            rtl::Abort();
        }
        return;
    }
    d->verifica_conta_contabil(U_KORVA::Nvl(DataSet.FieldByName("CODIGO_EMPENHO").Value(), 0).AsFloat());
    db::TQuery& conta = *d->Q_ContaContabil;
    auto numero = [&](const char* c) {
        return conta.IsEmpty() ? 0.0 : U_KORVA::Nvl(conta.FieldByName(c).Value(), 0).AsFloat();
    };
    if (numero("POSSUI_OBJETO_CUSTO") > 0) {
        if (objetoObrigatorio && SemTexto(objeto)) {
            vcl::ShowMessage("Objeto de Custo Obrigatório");
            rtl::Abort();
        }
        Linha ok({"SELECT /*PRG #4049*/ COUNT(*) N FROM KORVA_GER.OBJETO_CUSTO O, KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L",
                     " WHERE O.ATIVO = 1 AND L.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO",
                     "   AND L.CODIGO_CONTA_CONTABIL = :P0 AND O.CODIGO_OBJETO_CUSTO = :P1"},
                    {conta.FieldByName("CODIGO_CONTA_CONTABIL").Value(), objeto.Value()});
        if (ok.Numero("N") == 0)
            Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", vcl::mtError);
    }
    if (numero("POSSUI_CENTRO_CUSTO") == 0 && !objeto.IsNull()) objeto.Clear();
    if (!SemTexto(DataSet.FieldByName("CODIGO_EMPENHO"))) {
        Linha ok({"SELECT /*PRG #4049*/ COUNT(*) N FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C",
                     " WHERE E.CODIGO_EMPENHO = :P0 AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1",
                     "   AND C.CONTA = E.CODIGO_EMPENHO",
                     "   AND (C.CODIGO_EMPRESA = :P1 OR C.CODIGO_EMPRESA IN",
                     "        (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :P1))",
                     "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"},
                    {DataSet.FieldByName("CODIGO_EMPENHO").Value(), DataSet.FieldByName("CODIGO_EMPRESA").Value()});
        if (ok.Numero("N") == 0)
            Recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                   "É necessário configurá-la no cadastro de Plano de Contas! ",
                   vcl::mtError);
    }
}

void TF_Titulo_Receber_Novo::ValidaAdiantamento(db::TDataSet& DataSet) {
    const rtl::Variant chave = DataSet.FieldByName("CHAVE").Value();
    id_adiantamento_fornecedor =
        U_KORVA::Nvl(U_KORVA::RetornaCampo("KORVA_FIN.ADIANTAMENTO_RESARCIMENTO", "ID_ADIANTAMENTO_FORNECEDOR",
                                           "SEQUENCIAL_TITULO_RECEBER", "", chave),
                     0)
            .AsFloat();
    if (id_adiantamento_fornecedor == 0) return;
    // What is already taken of the advance: the notes it compensated and the
    // payables settled with it.
    Linha a({"SELECT /*PRG #4049*/ A.VALOR_ADIANTAMENTO, A.DATA_CRIACAO,",
                "       ROUND(NVL((SELECT SUM(V.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA V",
                "                   WHERE V.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), 0)",
                "             + NVL(KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(A.SEQUENCIAL_TITULO_PAGAR), 0), 2)",
                "       VALOR_PAGO,",
                "       ROUND(NVL((SELECT SUM(T.VALOR) FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO R, KORVA_FIN.TITULO_RECEBER T",
                "                   WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR",
                "                     AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
                "                     AND R.SEQUENCIAL_TITULO_RECEBER <> :P1), 0), 2) TOTAL_TITULO",
                "  FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :P0"},
               {id_adiantamento_fornecedor, chave});
    if (a.Vazia()) return;
    const double valorPago = a.Numero("VALOR_PAGO");
    const double totalTitulo = a.Numero("TOTAL_TITULO");
    const double valorTotal = ArredondaValor(2, valorPago + totalTitulo);
    const double valor = U_KORVA::Nvl(DataSet.FieldByName("VALOR").Value(), 0).AsFloat();
    const double adiantamento = a.Numero("VALOR_ADIANTAMENTO");
    if (ArredondaValor(2, valorTotal + valor) <= ArredondaValor(2, adiantamento)) return;
    vcl::ShowMessage("Este título pertence a um Adiantamento de Fornecedores do dia " +
                     a.q.FieldByName("DATA_CRIACAO").AsString() +
                     ".A somatória dos ressarcimentos: " + rtl::FormatFloat("####0.00", totalTitulo + valor) +
                     " com valor compensado :" + rtl::FormatFloat("####0.00", valorPago) +
                     ", ultrapassa o valor do adiantamento:" + rtl::FormatFloat("####0.00", adiantamento) +
                     ". Por Favor, verifique!");
    rtl::Abort();
}

void TF_Titulo_Receber_Novo::ValidaEntidades(db::TDataSet& DataSet) {
    struct Parte {
        const char* Codigo;
        const char* Nome;
        const char* Tabela;
        const char* Chave;
        const char* Mensagem;
    };
    static const Parte partes[] = {
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "KORVA_FIN.CLIENTE", "CODIGO_CLIENTE",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "KORVA_FIN.CLIENTE", "CODIGO_CLIENTE",
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "KORVA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}};
    for (const Parte& p : partes) {
        db::TField& codigo = DataSet.FieldByName(p.Codigo);
        if (SemTexto(codigo) || codigo.AsFloat() == 0 || SemTexto(DataSet.FieldByName(p.Nome))) continue;
        // Read as text and converted: an entity left empty is a conversion error.
        const std::string entidade =
            rtl::VarToStr(U_KORVA::RetornaCampo(p.Tabela, "ID_ENTIDADE", p.Chave, "", codigo.Value()));
        if (U_KORVA::EntidadeAtiva(rtl::StrToFloat(entidade)) == 0) Recusa(p.Mensagem, vcl::mtError);
    }
}

// ---- the issue-date window of a new manual title ------------------------------------------

int TF_Titulo_Receber_Novo::DiasEmissaoTituloAvulso() {
    rtl::Variant v = U_KORVA::RetornaCampo("KORVA_FIS.PARAMETRO_CONTABIL", "VALOR_N", "NOME", "",
                                           "p$dias_emissao_titulo_avulso");
    return v.IsNullOrEmpty() ? 0 : int(v.AsInteger());
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(db::TDataSet* dataSet) {
    return dataSet && dataSet->State() == db::dsInsert &&
           rtl::Copy(dataSet->FieldByName("ORIGEM").AsString(), 1, 1) == "D" && DiasEmissaoTituloAvulso() > 0;
}

bool TF_Titulo_Receber_Novo::ValidaDataEmissao(db::TDataSet* dataSet) {
    const rtl::TDateTime hoje = rtl::Date();
    const rtl::TDateTime inicio = hoje - DiasEmissaoTituloAvulso();
    db::TField& emissao = dataSet->FieldByName("DATA_EMISSAO");
    const bool dentro = !emissao.IsNull() && rtl::DateOf(emissao.AsDateTime()) >= inicio &&
                        rtl::DateOf(emissao.AsDateTime()) <= hoje;
    if (dentro) {
        if (F_Titulo_Receber_Novo_Detalhe) {
            vcl::TDBDateEdit* editor = F_Titulo_Receber_Novo_Detalhe->DedureDBDateTimeEdit1;
            editor->ReadOnly = true;
            editor->Color = vcl::clBtnFace;
        }
        return true;
    }
    vcl::Application->MessageBox("Data de Emissão não permitida!\r Informe uma data entre " + rtl::DateToStr(inicio) +
                                     " e " + rtl::DateToStr(hoje),
                                 "Atenção", vcl::MB_OK | vcl::MB_ICONWARNING);
    return false;
}

double TF_Titulo_Receber_Novo::ArredondaValor(int Casas, double Valor) {
    const double escala = std::pow(10.0, Casas);
    const double x = Valor * escala;
    const double base = std::floor(x);
    const double resto = x - base;
    double inteiro;
    // A half within the binary noise of a decimal amount goes to the even neighbour.
    if (std::fabs(resto - 0.5) < 1e-7) inteiro = std::fmod(base, 2.0) == 0 ? base : base + 1;
    else inteiro = std::round(x);
    return inteiro / escala;
}

// ---- follow-up after a row is posted --------------------------------------------------------

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(db::TDataSet& DataSet) {
    if (!vSelecao) {
        id_adiantamento_fornecedor = 0;
        if (!avulsa && Aberta("F_Nota_Faturada")) GravaRelacionamentoNota(DataSet);
        TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
        if (d && Configurado("utiliza_replicacao_dados") && !DataSet.FieldByName("CODIGO_EMPRESA").IsNull()) {
            d->DBEdit30->ReadOnly = true;
            d->DBEdit30->Color = vcl::clBtnFace;
            d->b_empresa->SetEnabled(false);
        }
        if (d) {
            d->old_banco = U_KORVA::Nvl(DataSet.FieldByName("CODIGO_BANCO").Value(), 0).AsFloat();
            d->old_conta = U_KORVA::Nvl(DataSet.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value(), 0).AsFloat();
        }
        ProrrogaVencimento(DataSet);
    }
    vSelecao = false;
}

void TF_Titulo_Receber_Novo::GravaRelacionamentoNota(db::TDataSet& DataSet) {
    auto* notas = Aberta("F_Nota_Faturada")->Find<db::TQuery>("Q_Nota_Fiscal");
    if (!notas || !notas->Active() || notas->IsEmpty()) return;
    // The title's row reaches the database before its link.
    GravaPendentes(DataSet);
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("UPDATE /*PRG #4049*/ KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :PEDIDO");
    q.SQL().Add(" WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND SEQUENCIAL_TITULO_RECEBER = :TITULO");
    q.ParamByName("PEDIDO").SetValue(notas->FieldByName("SEQUENCIAL_PEDIDO").Value());
    q.ParamByName("NOTA").SetValue(notas->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.ParamByName("TITULO").SetValue(DataSet.FieldByName("CHAVE").Value());
    q.ExecSQL();
    if (q.RowsAffected() > 0) return;
    q.SQL().Clear();
    q.SQL().Add("INSERT /*PRG #4049*/ INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    q.SQL().Add("  (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)");
    q.SQL().Add("VALUES (:ID, :TITULO, :PEDIDO, :NOTA)");
    q.ParamByName("ID").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB"));
    q.ParamByName("TITULO").SetValue(DataSet.FieldByName("CHAVE").Value());
    q.ParamByName("PEDIDO").SetValue(notas->FieldByName("SEQUENCIAL_PEDIDO").Value());
    q.ParamByName("NOTA").SetValue(notas->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.ExecSQL();
}

void TF_Titulo_Receber_Novo::ProrrogaVencimento(db::TDataSet& DataSet) {
    db::TField& vencimento = DataSet.FieldByName("DATA_VENCIMENTO");
    if (vencimento.IsNull()) return;
    Linha v({"SELECT /*PRG #4049*/ KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:P0, :P1) DATA FROM DUAL"},
               {DataSet.FieldByName("CODIGO_EMPRESA_LOCAL").Value(), vencimento.Value()});
    const rtl::Variant data = v["DATA"];
    if (data.IsNull() || rtl::DateOf(data.AsDateTime()) == rtl::DateOf(vencimento.AsDateTime())) return;
    DataSet.Edit();
    DataSet.FieldByName("DATA_VENCIMENTO").SetValue(data);
    // Posts the row again, which finds the date already moved.
    GravaPendentes(DataSet);
}
