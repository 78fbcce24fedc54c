-- The inbound note's additional observations.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  OBSERVACOES_ADICIONAIS  VARCHAR2(4000)
);
