-- The key a translation row gets when an XML posting records it.
ALTER TABLE KORVA_MAT.DEPARA_NATUREZA_OPERACAO ADD (
  ID_DEPARA_NATUREZA_OPERACAO  NUMBER
);
