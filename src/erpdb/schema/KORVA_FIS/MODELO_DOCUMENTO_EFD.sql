-- The fiscal document models of the EFD ("55" NF-e, "65" NFC-e, "57" CT-e, "58" MDF-e).
CREATE TABLE KORVA_FIS.MODELO_DOCUMENTO_EFD (
  ID_MODELO_DOCUMENTO_EFD  NUMBER NOT NULL PRIMARY KEY,
  CODIGO                   VARCHAR2(4),
  DESCRICAO                VARCHAR2(100)
);
