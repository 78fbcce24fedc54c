-- The parameters a document model asks for before it is filled.
CREATE TABLE KORVA.MODELO_DOCUMENTO_PARAMETRO (
  ID_MODELO_DOCUMENTO        NUMBER NOT NULL,
  NOME                       VARCHAR2(30) NOT NULL,
  LABEL                      VARCHAR2(60),
  TIPO                       VARCHAR2(30),
  VALOR_DEFAULT              VARCHAR2(200),
  TAMANHO                    NUMBER,
  ORDEM                      NUMBER,
  PESQUISA_DESCRICAO         NUMBER(1),
  PARAMETRO_INTERNO          NUMBER(1),
  ID_MODELO_DOCUMENTO_QUERY  NUMBER,
  PRIMARY KEY (ID_MODELO_DOCUMENTO, NOME)
);
