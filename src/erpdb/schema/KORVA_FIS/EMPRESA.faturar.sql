-- The company's mail account for the billing notices: server (POP and
-- SMTP host), POP port, sender and its password, SMTP port, SSL and login.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  SMTP                           VARCHAR2(100),
  POP3                           NUMBER,
  MAIL_FATURAMENTO_SAIDA         VARCHAR2(100),
  SENHA_FATURAMENTO              VARCHAR2(100),
  PORTA                          NUMBER,
  POSSUI_CONEXAO_SEGURA_SSL      NUMBER(1),
  UTILIZA_AUTENTICACAO_SERVIDOR  NUMBER(1)
);
