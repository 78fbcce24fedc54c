-- The access key of a received document, as the inbound workspace keeps it.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  CHAVE_ACESSO_NFE  VARCHAR2(44)
);
