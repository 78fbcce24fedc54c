-- Kinds of price table; PERMITIR_ALTERAR_PRECO 0 keeps the unit price the
-- table gives (null or 1: the user may type another).
CREATE TABLE KORVA_VEN.TIPO_TABELA (
  ID_TIPO_TABELA          NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  PERMITIR_ALTERAR_PRECO  NUMBER(1)
);
