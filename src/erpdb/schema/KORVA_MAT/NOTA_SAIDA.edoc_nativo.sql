-- The observations of the outbound note's body.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  OBSERVACOES_CORPO  VARCHAR2(4000)
);
