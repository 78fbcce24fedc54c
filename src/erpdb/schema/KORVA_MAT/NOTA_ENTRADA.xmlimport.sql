-- The access key of an imported inbound note and its fiscal model.
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  CHAVE_ACESSO_NFE         VARCHAR2(44),
  ID_MODELO_DOCUMENTO_EFD  NUMBER
);
