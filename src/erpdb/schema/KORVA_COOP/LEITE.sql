-- The kinds of milk the cooperative receives; IMPRIME_NOTA 1 puts a kind
-- on the member's inbound note.
CREATE TABLE KORVA_COOP.LEITE (
  ID_LEITE                 NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  IMPRIME_NOTA             NUMBER(1),
  ID_CLASSIFICACAO_FISCAL  NUMBER
);
