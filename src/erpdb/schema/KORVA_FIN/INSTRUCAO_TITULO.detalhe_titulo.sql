-- An instruction's own key, its approval, the financial return it came from
-- and the remittance and bank return that carried it.
ALTER TABLE KORVA_FIN.INSTRUCAO_TITULO ADD (
  SEQUENCIAL_INSTRUCAO_RECEBER  NUMBER,
  SITUACAO_APROVACAO            VARCHAR2(1),
  ID_BOLETIM_OCORRENCIA_DEV     NUMBER,
  SEQUENCIAL_REMESSA            NUMBER,
  SEQUENCIAL_RETORNO            NUMBER
);
