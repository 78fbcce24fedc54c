-- Whether a typed NF-e key is checked against the received-document
-- repository.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA_PARAMETROS ADD (
  CONSULTA_CHAVE_ACESSO_SEFAZ  NUMBER(1)
);
