-- The console's approval and finishing of an occurrence, and the
-- complement note an approved complement occurrence is tied to.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA_OCORRENCIA ADD (
  DATA_APROVACAO               DATE,
  DATA_FINALIZACAO             DATE,
  SEQUENCIAL_NOTA_COMPLEMENTO  NUMBER
);
