-- Document models of the point-of-sale coupons.
CREATE TABLE KORVA_PDV.MODELO_DOCUMENTO_EFD (
  ID_MODELO_DOCUMENTO_EFD  NUMBER NOT NULL PRIMARY KEY,
  CODIGO                   VARCHAR2(2)
);
