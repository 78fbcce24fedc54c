-- Printing from the invoiced-notes screen: the plant's configured note and
-- duplicata layouts are the customer's own. This build exports no customer
-- layout yet, so "&Nota Fiscal" and "&Duplicata" end in their message; in
-- homologation (20_documentos_eletronicos) the NF-e text file comes first.
UPDATE KORVA.CONFIG_KORVA SET
  IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_osmira',
  IMPRIME_DUPLICATA = 'ex_impressao_duplicata_osmira';
