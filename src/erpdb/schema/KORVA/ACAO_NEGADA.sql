-- Actions denied to a user on a screen (FORM the screen's name, ACAO such as
-- "print"); what has no row is allowed.
CREATE TABLE KORVA.ACAO_NEGADA (
  USUARIO  VARCHAR2(30) NOT NULL,
  FORM     VARCHAR2(100) NOT NULL,
  ACAO     VARCHAR2(30) NOT NULL
);

CREATE UNIQUE INDEX KORVA.UK_ACAO_NEGADA ON KORVA.ACAO_NEGADA (USUARIO, FORM, ACAO);
