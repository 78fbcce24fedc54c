-- The divergences found when an NF-e's XML was imported: the day, user,
-- key and company of the import and the tax authority's return code.
CREATE TABLE KORVA_MAT.DIVERGENCIA_XML (
  DATA_IMPORTACAO       DATE,
  USUARIO_IMPORTACAO    VARCHAR2(30),
  CHAVE_NFE             VARCHAR2(44),
  CODIGO_EMPRESA        NUMBER,
  CODIGO_RETORNO_SEFAZ  NUMBER
);
