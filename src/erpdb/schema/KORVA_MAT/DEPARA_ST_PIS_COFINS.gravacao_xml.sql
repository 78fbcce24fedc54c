-- The key a translation row gets when an XML posting records it.
ALTER TABLE KORVA_MAT.DEPARA_ST_PIS_COFINS ADD (
  ID_DEPARA_ST_PIS_COFINS  NUMBER
);
