-- The key a translation row gets when an XML posting records it.
ALTER TABLE KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI ADD (
  ID_DEPARA_ST_IPI  NUMBER
);
