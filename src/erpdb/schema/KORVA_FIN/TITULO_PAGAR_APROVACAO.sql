-- The approval events of a payable title: 'V' visto, 'A' approval,
-- 'R' refusal or redirection, 'N' not approved.
CREATE TABLE KORVA_FIN.TITULO_PAGAR_APROVACAO (
  ID_TITULO_PAGAR_APROVACAO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR    NUMBER NOT NULL,
  TIPO                       VARCHAR2(1),
  USUARIO                    VARCHAR2(30),
  DATA                       DATE
);
