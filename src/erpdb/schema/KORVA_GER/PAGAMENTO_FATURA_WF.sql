-- Invoice settlements of payable titles waiting in the approval workflow
-- (SITUACAO 'P' pending).
CREATE TABLE KORVA_GER.PAGAMENTO_FATURA_WF (
  ID_PAGAMENTO_FATURA_WF   NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER NOT NULL,
  DATA                     DATE,
  CODIGO_TIPO_BAIXA        NUMBER(3),
  VALOR                    NUMBER(15,2),
  SITUACAO                 VARCHAR2(1),
  USUARIO                  VARCHAR2(30),
  DATA_CRIACAO             DATE
);
