-- The kinds of credit analysis a customer's FORMA_ANALISE_CREDITO names (2:
-- an outside service) and the logo (a JPEG) their customers' orders show.
CREATE TABLE KORVA_FIN.TIPO_ANALISE_CREDITO (
  ID_TIPO_ANALISE_CREDITO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  SUPPLIER_LOGOTIPO        BLOB
);
