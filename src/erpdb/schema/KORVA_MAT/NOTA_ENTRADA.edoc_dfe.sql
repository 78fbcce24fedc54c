-- The access key of a received document and the write-off of its
-- divergences, as the inbound workspace keeps them.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  CHAVE_ACESSO_NFE         VARCHAR2(44),
  DATA_BAIXA_DIVERGENCIA   DATE
);
