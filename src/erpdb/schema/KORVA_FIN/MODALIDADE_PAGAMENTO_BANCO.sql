-- The payment forms a paying bank's electronic payment file accepts, with
-- their kind and whether the title's payment text goes with them.
CREATE TABLE KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (
  CODIGO_BANCO          NUMBER NOT NULL,
  MODALIDADE_PAGAMENTO  VARCHAR2(3) NOT NULL,
  DESCRICAO_MODALIDADE  VARCHAR2(100),
  TIPO                  VARCHAR2(1),
  EVIAR_OBSERVACAO      NUMBER(1),
  PRIMARY KEY (CODIGO_BANCO, MODALIDADE_PAGAMENTO)
);
