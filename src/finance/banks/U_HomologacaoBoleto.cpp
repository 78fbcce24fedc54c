#include "finance/banks/U_HomologacaoBoleto.h"

#include <cstdlib>
#include <memory>

#include "db/Query.h"
#include "finance/banks/detail/Cadastro.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"

namespace U_HomologacaoBoleto {

THomologacaoBoleto HomologacaoAtual;

namespace {

struct TParametro {
    int Origem;  // 0 slip query, 1 financial parameters, 2 sales parameters, 3 form text
    const char* Campo;
    const char* Legenda;
};

// The fingerprint's values in their order; form texts: "OBS" the
// observation, "POSTO" the agency post, "AGENCIA" the six agency values
// already joined by "|".
constexpr TParametro kParametros[] = {
    {0, "NUMERO_DOCUMENTO_BOLETO", "Número Documento"},
    {0, "IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento"},
    {0, "COMPLEMENTO_CEDENTE", "Complemento Cedente"},
    {0, "VALOR_MINIMO_BOLETO", "Valor Mínimo Boleto"},
    {0, "NAO_EMITE_BOLETO_FATURAMENTO", "Não Imprimir/Enviar Boleto no Faturamento"},
    {0, "TAXA_ADICIONAL", "Taxa Adicional"},
    {0, "PERCENTUAL_MORA_DIARIA", "Mora Diária"},
    {0, "LOCAL_PAGAMENTO", "Local Pagamento"},
    {0, "CARTEIRA", "Carteira"},
    {0, "CARTEIRA_IMPRESSAO", "Carteira Boleto"},
    {0, "ESPECIE_BOLETO", "Espécie Boleto"},
    {0, "NOME_CEDENTE", "Nome Cedente"},
    {0, "IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço Cedente"},
    {0, "ENDERECO_CEDENTE", "Endereço Cedente"},
    {0, "IMPRIME_SACADOR_AVALISTA", "Imprime Sacador Avalista"},
    {0, "USO_BANCO_COBRANCA", "Uso Banco"},
    {0, "IMPRIME_DIGITO_VERIFICADOR", "Imprime Dígito Verificador"},
    {0, "NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para o Nosso Número"},
    {0, "ACEITE_COBRANCA", "Aceite"},
    {0, "CODIGO_CEDENTE_FORMATADO", "Código Cedente Formatado"},
    {0, "CODIGO_CEDENTE", "Código Cedente"},
    {0, "DIGITO_CEDENTE", "Dígito Cedente"},
    {0, "CODIGO_EMPRESA_BANCO", "Código Empresa Banco"},
    {0, "IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
    {0, "SEQ_CONTA_CORRENTE_DEFAULT", "Sequencial Conta Corrente Default"},
    {0, "CONTA_CORRENTE_DEFAULT", "Conta Corrente Default"},
    {0, "DIGITO_CONTA_CORRENTE_DEFAULT", "Dígito Conta Corrente Default"},
    {0, "TIPO_CONTA", "Tipo Conta"},
    {0, "MULTA", "Multa"},
    {0, "TIPO_IDENTIFICADOR_BOLETO", "Tipo Identificador Boleto"},
    {0, "COBRANCA_REGISTRADA", "Cobrança Registrada"},
    {0, "TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"},
    {0, "CIP", "CIP"},
    {0, "BOLETO_RESPONSABILIDADE", "Responsabilidade Boleto"},
    {0, "DIAS_PROTESTO", "Dias Protesto"},
    {0, "CODIGO_CONVENIO_PAGAMENTO", "Convênio Pagamento"},
    {0, "LINHA_DIGITAVEL_RECIB_PAGADOR", "Imprime Linha Digitável no Recibo do Pagador"},
    {0, "OPERACAO_DAYCOVAL", "Operação DAYCOVAL"},
    {0, "CODIGO_CEDENTE_DAYCOVAL", "Código Cedente DAYCOVAL"},
    {0, "DIGITO_CEDENTE_DAYCOVAL", "Dígito Cedente DAYCOVAL"},
    {0, "NOME_BENEFICIARIO", "Nome Beneficiário"},
    {1, "IMPRIME_COMPROVANTE_ENTREGA", "Imprime Comprovante Entrega"},
    {3, "OBS", "Observação"},
    {3, "POSTO", "Posto Agência"},
    {0, "SEQ_CONTA_CORRESPONDENTE", "Conta Correspondente"},
    {0, "BANCO_CORRESPONDENTE", "Banco Correspondente"},
    {3, "AGENCIA", "Agencia Default"},
    {3, nullptr, "Dígito Agência Default"},
    {3, nullptr, "Agência Correspondente"},
    {3, nullptr, "Dígito Agência Correspondente"},
    {3, nullptr, "Conta Correspondente"},
    {3, nullptr, "Dígito Conta Correspondente"},
    {2, "DESCONTO_ABATIMENTO_BOLETO", "Desconto Abatimento Boleto"},
    {0, "NOSSO_NUMERO_INI", "Início Faixa"},
    {0, "NOSSO_NUMERO_FIM", "Fim Faixa"},
    {0, "PREFIXO_BOLETO", "Prefixo/Código Convenio"},
    {0, "QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"},
    {0, "FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa"},
};
static_assert(std::size(kParametros) == 58);

std::unique_ptr<db::TQuery> Consulta(std::initializer_list<const char*> linhas) {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

// The key's values; an empty key has none.
std::vector<std::string> Valores(const std::string& chave) {
    if (chave.empty()) return {};
    return U_KORVA::SeparaTexto(chave, "|");
}

// The account, kind and title of the check under way.
void DoBoletoAtual(db::TQuery& q) {
    q.ParamByName("sequencial_conta_corrente").SetAsFloat(HomologacaoAtual.sequencial_conta_corrente);
    q.ParamByName("id_especie_cobranca").SetAsFloat(HomologacaoAtual.Id_especie_cobranca);
    q.ParamByName("sequencial_titulo_receber").SetAsFloat(HomologacaoAtual.Sequencial_titulo_receber);
}

// Empties the check's record at the end of a check, also when it fails.
struct TFimVerificacao {
    ~TFimVerificacao() { LimpaHomologacaoAtual(); }
};

}  // namespace

void LimpaHomologacaoAtual() {
    const std::string descricao = HomologacaoAtual.Descricao_conta;
    HomologacaoAtual = THomologacaoBoleto{};
    HomologacaoAtual.Descricao_conta = descricao;
}

void LimpaDivergenciasHomologacao() {
    auto qp = Consulta({"delete korva_fin.divergencia_homologacao_boleto "});
    db::TQuery& q = *qp;
    q.ExecSQL();
}

bool ExisteDivergenciaHomologacao() {
    auto qp = Consulta({"select count(1)qtde", "  from korva_fin.divergencia_homologacao_boleto "});
    db::TQuery& q = *qp;
    q.Open();
    return q.FieldByName("qtde").AsInteger() > 0;
}

std::string MontaChaveHomologacao(db::TDataSet& Boleto, db::TDataSet& ParametrosFinanceiro,
                                  db::TDataSet& ParametrosVenda, const std::string& Observacao,
                                  const std::string& PostoAgencia, const std::string& DadosAgencia) {
    std::string chave;
    bool primeiro = true;
    for (const TParametro& p : kParametros) {
        if (!p.Campo) continue;  // part of the joined agency values
        std::string valor;
        switch (p.Origem) {
            case 0: valor = Boleto.FieldByName(p.Campo).AsString(); break;
            case 1: valor = ParametrosFinanceiro.FieldByName(p.Campo).AsString(); break;
            case 2: valor = ParametrosVenda.FieldByName(p.Campo).AsString(); break;
            default:
                valor = std::string(p.Campo) == "OBS" ? Observacao
                        : std::string(p.Campo) == "POSTO" ? PostoAgencia
                                                          : DadosAgencia;
        }
        if (!primeiro) chave += "|";
        chave += valor;
        primeiro = false;
    }
    return chave;
}

void CarregaHomologacaoBoleto(THomologacaoBoleto& Rec, double Conta, double Especie) {
    LimpaHomologacaoAtual();
    auto qp = Consulta({"select id_homologacao_boleto, homologado, chave_boleto, data_chave_boleto,",
                             "       usuario_chave_boleto, versao_chave_boleto, id_especie_cobranca,",
                             "       sequencial_conta_corrente",
                             "  from korva_fin.homologacao_boleto",
                             " where id_especie_cobranca = :id_especie_cobranca",
                             "   and sequencial_conta_corrente = :sequencial_conta_corrente"});
    db::TQuery& q = *qp;
    q.ParamByName("id_especie_cobranca").SetAsFloat(Especie);
    q.ParamByName("sequencial_conta_corrente").SetAsFloat(Conta);
    q.Open();
    if (q.IsEmpty()) return;
    Rec.Id_homologacao_boleto = q.FieldByName("id_homologacao_boleto").AsFloat();
    Rec.Homologado = q.FieldByName("homologado").AsString();
    Rec.Chave_boleto = q.FieldByName("chave_boleto").AsString();
    Rec.Data_chave_boleto = q.FieldByName("data_chave_boleto").AsString();
    Rec.Usuario_chave_boleto = q.FieldByName("usuario_chave_boleto").AsString();
    Rec.Versao_chave_boleto = q.FieldByName("versao_chave_boleto").AsString();
    Rec.Id_especie_cobranca = q.FieldByName("id_especie_cobranca").AsFloat();
    Rec.sequencial_conta_corrente = q.FieldByName("sequencial_conta_corrente").AsFloat();
}

void GravaChaveHomologacao(const std::string& ChaveCriptografada) {
    const rtl::TDateTime agora = U_KORVA::RetornaDataServidor();
    const std::string usuario = U_KORVA::RetornaUsuario();
    char* fim = nullptr;
    const std::string& v = HomologacaoAtual.Versao_chave_boleto;
    long versao = std::strtol(v.c_str(), &fim, 10);
    if (v.empty() || *fim != '\0') versao = 1;

    db::TQuery u(nullptr);
    u.SetDatabaseName("Data_Base");
    u.SQL().Add("update korva_fin.homologacao_boleto");
    u.SQL().Add("   set chave_boleto = :chave_boleto,");
    if (HomologacaoAtual.Homologado.empty()) u.SQL().Add("       homologado = '0',");
    u.SQL().Add("       data_chave_boleto = :data_chave_boleto,");
    u.SQL().Add("       usuario_chave_boleto = :usuario_chave_boleto,");
    u.SQL().Add("       versao_chave_boleto = :versao_chave_boleto");
    u.SQL().Add(" where id_homologacao_boleto = :id_homologacao_boleto");
    u.ParamByName("chave_boleto").SetAsMemo(ChaveCriptografada);
    u.ParamByName("data_chave_boleto").SetAsDateTime(agora);
    u.ParamByName("usuario_chave_boleto").SetAsString(usuario);
    u.ParamByName("versao_chave_boleto").SetAsInteger(versao);
    u.ParamByName("id_homologacao_boleto").SetAsFloat(HomologacaoAtual.Id_homologacao_boleto);
    u.ExecSQL();

    auto hp = Consulta({"insert into korva_fin.historico_homologacao",
                             "  (id_historico_homologacao, sequencial_conta_corrente, id_especie_cobranca, tipo,",
                             "   sequencial_titulo_receber, usuario, data)",
                             "values",
                             "  (korva_fin.sq_historico_homologacao.nextval, :sequencial_conta_corrente,",
                             "   :id_especie_cobranca, 'B', :sequencial_titulo_receber, :usuario, :data)"});
    db::TQuery& h = *hp;
    DoBoletoAtual(h);
    h.ParamByName("usuario").SetAsString(usuario);
    h.ParamByName("data").SetAsDateTime(agora);
    h.ExecSQL();
}

void InsereDivergenciaHomologacao(const std::string& Campo, const std::string& ValorAntigo,
                                  const std::string& ValorNovo) {
    auto qp = Consulta({"insert into korva_fin.divergencia_homologacao_boleto",
                             "  (sequencial_conta_corrente, id_especie_cobranca, sequencial_titulo_receber,",
                             "   campo_alterado, valor_antigo, valor_novo)",
                             "values",
                             "  (:sequencial_conta_corrente, :id_especie_cobranca, :sequencial_titulo_receber,",
                             "   :campo_alterado, :valor_antigo, :valor_novo)"});
    db::TQuery& q = *qp;
    DoBoletoAtual(q);
    q.ParamByName("campo_alterado").SetAsString(Campo);
    q.ParamByName("valor_antigo").SetAsString(ValorAntigo);
    q.ParamByName("valor_novo").SetAsString(ValorNovo);
    q.ExecSQL();
}

void ComparaParametrosHomologacao(const std::vector<std::string>& Antigos, const std::vector<std::string>& Novos) {
    const long ultimoAntigo = long(Antigos.size()) - 1, ultimoNovo = long(Novos.size()) - 1;
    if (ultimoAntigo != ultimoNovo) {
        InsereDivergenciaHomologacao("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE",
                                     std::to_string(ultimoAntigo), std::to_string(ultimoNovo));
        banks_detail::Erro("Houve Alteração na quantidade de registro que compõem a chave de homologação!");
        return;
    }
    // Keys of equal length come from the same layout: each position holds
    // the same parameter, compared as far as both go.
    for (size_t i = 0; i < Novos.size() && i < std::size(kParametros); ++i)
        if (Antigos[i] != Novos[i]) InsereDivergenciaHomologacao(kParametros[i].Legenda, Antigos[i], Novos[i]);
}

void ComparaChaveHomologacao(const std::string& Chave) {
    const std::string armazenada = HomologacaoAtual.Chave_boleto.empty()
                                       ? std::string()
                                       : U_KORVA::CriptografaTexto("D", HomologacaoAtual.Chave_boleto, "");
    const auto antigos = Valores(armazenada);
    const auto novos = Valores(Chave);
    if (HomologacaoAtual.Versao_chave_boleto == "1") ComparaParametrosHomologacao(antigos, novos);
}

void VerificaHomologacaoParametrosBoleto(TF_eDocImpressaoBoleto& Form) {
    TFimVerificacao fim;
    db::TQuery& boleto = *Form.Q_Impressao_Boleto_Laser;
    if (!boleto.Active() || boleto.IsEmpty()) return;
    LimpaDivergenciasHomologacao();
    LimpaHomologacaoAtual();

    const double conta = boleto.FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull()
                             ? boleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsFloat()
                             : boleto.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsFloat();
    const double especie = boleto.FieldByName("ID_ESPECIE_COBRANCA").AsFloat();
    THomologacaoBoleto rec;
    CarregaHomologacaoBoleto(rec, conta, especie);
    HomologacaoAtual = rec;
    if (HomologacaoAtual.Id_homologacao_boleto == 0) return;
    HomologacaoAtual.Sequencial_titulo_receber = boleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();

    if (HomologacaoAtual.Versao_chave_boleto.empty() || HomologacaoAtual.Versao_chave_boleto == "0")
        HomologacaoAtual.Versao_chave_boleto = "1";
    std::string chave;
    if (HomologacaoAtual.Versao_chave_boleto == "1")
        chave = MontaChaveHomologacao(boleto, *Form.Q_ParametrosFinanceiro, *Form.Q_Parametros,
                                      Form.V_ObservacaoBoleto, Form.V_PostoAgencia, Form.V_DadosAgenciaBoleto);

    const std::string& homologado = HomologacaoAtual.Homologado;
    if (homologado.empty() || homologado == "0") {
        GravaChaveHomologacao(chave.empty() ? chave : U_KORVA::CriptografaTexto("E", chave, ""));
        banks_detail::Advertencia("ATENÇÃO! Conta Corrente em Homologação!");
    } else {
        ComparaChaveHomologacao(chave);
    }
}

}  // namespace U_HomologacaoBoleto
