#pragma once
// The slip-parameter homologation check: while an account and collection
// kind are under homologation every generated slip stores the fingerprint of
// the settings that shape it; once homologated, each slip compares the
// current settings with the stored fingerprint and records what changed.
#include <string>
#include <vector>

namespace db {
class TDataSet;
}
class TF_eDocImpressaoBoleto;

namespace U_HomologacaoBoleto {

struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    std::string Homologado;
    std::string Chave_boleto;
    std::string Data_chave_boleto;
    std::string Usuario_chave_boleto;
    std::string Versao_chave_boleto;
    std::string Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// The check under way; empty outside a check.
extern THomologacaoBoleto HomologacaoAtual;

// The check for the slip on which the form's slip query stands.
void VerificaHomologacaoParametrosBoleto(TF_eDocImpressaoBoleto& Form);
bool ExisteDivergenciaHomologacao();
// The 58 values of the fingerprint joined by "|".
std::string MontaChaveHomologacao(db::TDataSet& Boleto, db::TDataSet& ParametrosFinanceiro,
                                  db::TDataSet& ParametrosVenda, const std::string& Observacao,
                                  const std::string& PostoAgencia, const std::string& DadosAgencia);
void CarregaHomologacaoBoleto(THomologacaoBoleto& Rec, double Conta, double Especie);
void GravaChaveHomologacao(const std::string& ChaveCriptografada);
void ComparaChaveHomologacao(const std::string& Chave);
void ComparaParametrosHomologacao(const std::vector<std::string>& Antigos, const std::vector<std::string>& Novos);
void InsereDivergenciaHomologacao(const std::string& Campo, const std::string& ValorAntigo,
                                  const std::string& ValorNovo);
void LimpaDivergenciasHomologacao();
void LimpaHomologacaoAtual();

}  // namespace U_HomologacaoBoleto
