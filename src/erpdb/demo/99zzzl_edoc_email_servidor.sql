-- Company 9960001 (document-manager server): the recipient of NF-e 2001
-- (entity 9960001) gets a second billing address, so "Reenvia Email" on
-- the manager mails the invoice to both.
INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
  VALUES (9921001, 9960001, 'pedidos@acouguecentral.com.br', 'FA');
