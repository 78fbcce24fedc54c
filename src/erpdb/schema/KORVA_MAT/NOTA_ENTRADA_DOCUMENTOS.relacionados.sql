-- A producer note typed by hand on the related-documents tab: model,
-- species, key, number, series, rural property, rancher entity and date
-- (written only for rows of type "P").
ALTER TABLE KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS ADD (
  NP_MODELO_DOCUMENTO_FISCAL      NUMBER,
  NP_ESPECIE                      VARCHAR2(5),
  NP_CHAVE_ACESSO                 VARCHAR2(44),
  NP_NUMERO_NOTA_FISCAL_PRODUTOR  NUMBER,
  NP_SERIE                        VARCHAR2(3),
  NP_ID_PROPRIEDADE_RURAL         NUMBER,
  NP_ID_ENTIDADE                  NUMBER,
  NP_DATA_EMISSAO                 DATE
);
CREATE INDEX KORVA_MAT.IX_NOTA_ENTRADA_DOCUMENTOS ON KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (SEQUENCIAL_NOTA_ENTRADA);
